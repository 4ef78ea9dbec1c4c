/*
 * next advances the state by a fixed constant and scrambles the result; every float and integer
 * helper derives from next.
 */
#include "Rng.h"

Rng::Rng(std::uint64_t seed) : state(seed) {}

std::uint64_t Rng::next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Rng::uniform() {
    // The top 24 bits divided by 2^24 fit a float exactly, so the result never reaches 1.
    return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24);
}

float Rng::range(float low, float high) {
    return low + (high - low) * uniform();
}

int Rng::index(int count) {
    return static_cast<int>(next() % static_cast<std::uint64_t>(count));
}

bool Rng::chance(float probability) {
    return uniform() < probability;
}
