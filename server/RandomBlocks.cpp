/*
 * Draws block colours from a seeded mt19937.
 */
#include "RandomBlocks.h"

RandomBlocks::RandomBlocks(std::uint32_t seed) : generator(seed) {}

int RandomBlocks::colour() { return 1 + static_cast<int>(generator() % Colours); }

int RandomBlocks::colourAmong(const std::array<bool, Colours + 1>& allowed) {
    int count = 0;
    for (int value = 1; value <= Colours; ++value)
        if (allowed[value]) ++count;
    if (count == 0) return colour();
    // Returns the pick-th allowed colour: with 2 and 4 allowed, a pick of 1 skips 2 and returns 4.
    int pick = static_cast<int>(generator() % static_cast<unsigned>(count));
    for (int value = 1; value <= Colours; ++value) {
        if (!allowed[value]) continue;
        if (pick-- == 0) return value;
    }
    return colour(); // unreachable
}
