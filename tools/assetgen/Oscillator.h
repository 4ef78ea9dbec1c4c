#pragma once

// A phase accumulator with band-limited (polyBLEP) sawtooth and pulse shapes,
// so high notes do not alias into harsh noise. Each call advances one sample.
class Oscillator {
public:
    explicit Oscillator(float sampleRate, float startPhase = 0.f);

    float sine(float frequency);
    float saw(float frequency);
    float pulse(float frequency, float width = 0.5f);

private:
    float advance(float frequency);

    float sampleRate;
    float phase;
    float step = 0.f;
};
