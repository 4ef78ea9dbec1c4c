/*
 * Derives the filter's coefficients from frequency and Q, divides them all by a0 so process needs
 * no division, and filters one sample at a time, carrying two state values between calls.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>

Biquad::Biquad(Kind filterKind, float frequency, float q, float rate) : kind(filterKind), sampleRate(rate) {
    tune(frequency, q);
}

void Biquad::tune(float frequency, float q) {
    // The range is 10 Hz to 0.45 of the rate, which keeps w below pi; at 44100 Hz the ceiling is
    // 19845 Hz.
    float f = std::clamp(frequency, 10.f, sampleRate * 0.45f);
    float w = 2.f * 3.14159265f * f / sampleRate;
    float cs = std::cos(w), alpha = std::sin(w) / (2.f * q);
    float a0 = 1.f + alpha;
    switch (kind) {
    case Kind::LowPass:
        b0 = (1.f - cs) / 2.f;
        b1 = 1.f - cs;
        b2 = (1.f - cs) / 2.f;
        break;
    case Kind::HighPass:
        b0 = (1.f + cs) / 2.f;
        b1 = -(1.f + cs);
        b2 = (1.f + cs) / 2.f;
        break;
    case Kind::BandPass:
        b0 = alpha;
        b1 = 0.f;
        b2 = -alpha;
        break;
    }
    b0 /= a0;
    b1 /= a0;
    b2 /= a0;
    a1 = -2.f * cs / a0;
    a2 = (1.f - alpha) / a0;
}

float Biquad::process(float input) {
    // z1 and z2 carry the two earlier samples' partial sums, so each call costs five multiplies.
    float output = b0 * input + z1;
    z1 = b1 * input - a1 * output + z2;
    z2 = b2 * input - a2 * output;
    return output;
}
