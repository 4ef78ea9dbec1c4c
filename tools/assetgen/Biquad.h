#pragma once

// Second-order IIR filter (the audio-EQ cookbook forms), transposed direct
// form II. Retuning keeps the state, so sweeps run without clicks.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    Biquad(Kind kind, float frequency, float q, float sampleRate);

    void tune(float frequency, float q);
    float process(float input);

private:
    Kind kind;
    float sampleRate;
    float b0 = 1.f, b1 = 0.f, b2 = 0.f, a1 = 0.f, a2 = 0.f;
    float z1 = 0.f, z2 = 0.f;
};
