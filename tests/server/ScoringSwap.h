/*
 * Tries each horizontally adjacent pair of filled cells on a copy of the state, going from row 0
 * upwards and left to right. It returns the left cell of the first swap that leaves a run of three
 * or more of one colour through either moved cell, and nullopt when there is no such swap.
 */
#pragma once

#include "net/GSO.h"

#include <optional>
#include <utility>

// Finds a sideways swap of two blocks that lines up three, as a player would.
inline std::optional<CellPosition> findScoringSwap(const GSO& state) {
    // Only values 1 to 5 count as colours. Runs are measured outward in both directions from the
    // cell, which itself counts once, so a pair on each side makes a length of five.
    auto runOfThreeThrough = [](const GSO& board, int row, int column) {
        const sf::Int32 colour = board.board[row][column];
        if (colour < 1 || colour > 5) return false;
        auto runLength = [&](int rowStep, int columnStep) {
            int length = 1;
            for (int direction : {-1, 1}) {
                int r = row + direction * rowStep, c = column + direction * columnStep;
                while (r >= 0 && r < GSO::Rows && c >= 0 && c < GSO::Columns && board.board[r][c] == colour) {
                    ++length;
                    r += direction * rowStep;
                    c += direction * columnStep;
                }
            }
            return length;
        };
        return runLength(0, 1) >= 3 || runLength(1, 0) >= 3;
    };
    for (int row = 0; row < GSO::Rows; ++row)
        for (int column = 0; column + 1 < GSO::Columns; ++column) {
            if (state.board[row][column] == 0 || state.board[row][column + 1] == 0) continue;
            GSO swapped = state;
            std::swap(swapped.board[row][column], swapped.board[row][column + 1]);
            if (runOfThreeThrough(swapped, row, column) || runOfThreeThrough(swapped, row, column + 1))
                return CellPosition{row, column};
        }
    return std::nullopt;
}
