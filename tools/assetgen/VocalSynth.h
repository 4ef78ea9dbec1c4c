#pragma once

#include <cstdint>
#include <vector>

// One point of a voice's path through time: pitch, the three formants that
// make the vowel, and how much voiced tone and breath noise it has.
struct VoiceKey {
    float time = 0.f;
    float pitch = 200.f;
    float f1 = 700.f;
    float f2 = 1200.f;
    float f3 = 2600.f;
    float voice = 1.f;
    float breath = 0.f;
};

// A tiny source-filter voice: a band-limited glottal buzz plus breath noise,
// shaped by three formant resonators that glide between the keys.
class VocalSynth {
public:
    VocalSynth(unsigned sampleRate, std::uint64_t seed);

    void setVibrato(float rate, float depth); // depth as a fraction of the pitch
    void setMuffle(float cutoff);             // a closed-mouth low-pass; 0 leaves it open
    void setRasp(float amount);               // a strained throat: subharmonic roughness, 0..1

    std::vector<float> render(const std::vector<VoiceKey>& keys) const;

private:
    unsigned sampleRate;
    std::uint64_t seed;
    float vibratoRate = 0.f;
    float vibratoDepth = 0.f;
    float muffle = 0.f;
    float rasp = 0.f;
};
