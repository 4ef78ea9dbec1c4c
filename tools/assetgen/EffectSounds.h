#pragma once

#include <vector>

// The five sound effects, synthesised as mono samples at `sampleRate` and
// normalised to the same peak so none towers over the others.
class EffectSounds {
public:
    static constexpr unsigned sampleRate = 44100;

    static std::vector<float> scream();    // a cartoon shriek, about 1 s
    static std::vector<float> repressed(); // a muffled groan
    static std::vector<float> heya();      // a short "heya!" shout on every swap
    static std::vector<float> blast();     // an explosion
    static std::vector<float> charge();    // a rising charge-up whine, 1.5 s
};
