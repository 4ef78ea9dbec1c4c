#pragma once

#include "BoardEngine.h"

#include "net/GSO.h"

#include <string>
#include <vector>

// Boards drawn as text for the engine tests: one string per row, the top row
// first and row 0 last; '.' is empty, '1'..'6' the block values.
namespace boardpicture {

using Picture = std::vector<std::string>;

// Replaces the whole board with the picture, laid on the bottom rows.
inline void layOut(BoardEngine& engine, const Picture& rows) {
    for (int row = 0; row < BoardEngine::Rows; ++row)
        for (int column = 0; column < BoardEngine::Columns; ++column) engine.setCell(row, column, 0);
    const int count = static_cast<int>(rows.size());
    for (int index = 0; index < count; ++index) {
        const int row = count - 1 - index;
        for (int column = 0; column < BoardEngine::Columns; ++column) {
            const char symbol = rows[index].at(column);
            engine.setCell(row, column, symbol == '.' ? 0 : symbol - '0');
        }
    }
}

template <typename CellAt> Picture bottomRows(int count, CellAt cellAt) {
    Picture rows;
    for (int row = count - 1; row >= 0; --row) {
        std::string text;
        for (int column = 0; column < BoardEngine::Columns; ++column) {
            const int value = cellAt(row, column);
            text += value == 0 ? '.' : static_cast<char>('0' + value);
        }
        rows.push_back(text);
    }
    return rows;
}

inline Picture bottomRows(const BoardEngine& engine, int count) {
    return bottomRows(count, [&](int row, int column) { return engine.cell(row, column); });
}

inline Picture bottomRows(const GSO& state, int count) {
    return bottomRows(count, [&](int row, int column) { return static_cast<int>(state.board[row][column]); });
}

// A run of three or more equal colours in a row or column, ignoring cells
// that are already clearing.
inline bool hasUnclearedRun(const BoardEngine& engine) {
    auto colourAt = [&](int row, int column) {
        const int value = engine.cell(row, column);
        return (value >= 1 && value <= 5 && !engine.isClearing(row, column)) ? value : 0;
    };
    for (int row = 0; row < BoardEngine::Rows; ++row) {
        for (int column = 0; column < BoardEngine::Columns; ++column) {
            const int value = colourAt(row, column);
            if (value == 0) continue;
            if (column + 2 < BoardEngine::Columns && colourAt(row, column + 1) == value &&
                colourAt(row, column + 2) == value)
                return true;
            if (row + 2 < BoardEngine::Rows && colourAt(row + 1, column) == value && colourAt(row + 2, column) == value)
                return true;
        }
    }
    return false;
}

} // namespace boardpicture
