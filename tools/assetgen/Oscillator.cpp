/*
 * Produces one sample per call from a phase kept in [0, 1); saw and pulse subtract polyBlep
 * corrections sized by the last step, so their jumps are rounded off.
 */
#include "Oscillator.h"

#include <cmath>

namespace {

// Smooths the jump of a naive waveform over one sample either side of it.
float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

} // namespace

Oscillator::Oscillator(float rate, float startPhase) : sampleRate(rate), phase(startPhase) {}

float Oscillator::advance(float frequency) {
    float current = phase;
    step = frequency / sampleRate;
    phase += step;
    // Wrapping keeps phase in [0, 1). At 880 Hz and a 44100 Hz rate the step is about 0.02, so the
    // phase wraps roughly every 50 samples.
    phase -= std::floor(phase);
    return current;
}

float Oscillator::sine(float frequency) {
    return std::sin(6.28318531f * advance(frequency));
}

float Oscillator::saw(float frequency) {
    float t = advance(frequency);
    return 2.f * t - 1.f - polyBlep(t, step);
}

float Oscillator::pulse(float frequency, float width) {
    float t = advance(frequency);
    float value = t < width ? 1.f : -1.f;
    value += polyBlep(t, step);
    float shifted = t - width;
    shifted -= std::floor(shifted);
    value -= polyBlep(shifted, step);
    return value;
}
