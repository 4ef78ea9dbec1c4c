#pragma once

#include <array>
#include <cstdint>
#include <random>

// The board engine's only source of chance. Seeded, so a game replays exactly;
// mt19937 is fully specified, so a seed deals the same blocks on every platform.
class RandomBlocks {
public:
    static constexpr int Colours = 5; // block values 1..Colours

    explicit RandomBlocks(std::uint32_t seed);

    int colour();
    // A colour v with allowed[v] set; any colour when none is allowed.
    int colourAmong(const std::array<bool, Colours + 1>& allowed);

private:
    std::mt19937 generator;
};
