#pragma once

#include <cstdint>

// SplitMix64: tiny, seedable and identical everywhere, so every generated
// asset comes out byte for byte the same on every build.
class Rng {
public:
    explicit Rng(std::uint64_t seed);

    std::uint64_t next();
    float uniform();                    // [0, 1)
    float range(float low, float high); // [low, high)
    int index(int count);               // [0, count)
    bool chance(float probability);

private:
    std::uint64_t state;
};
