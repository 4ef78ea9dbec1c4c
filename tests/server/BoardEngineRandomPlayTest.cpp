/*
 * Drives the board engine through long random play and checks after every action that each cell
 * holds a known value. When no clear is under way, it also checks that nothing floats and no run
 * is left uncleared. A seeded generator keeps the run repeatable. Each game uses the next engine
 * seed and stops after 3000 moves or on game over, and new games start until 20000 moves have been
 * made. States taken at random points are checked for numbering, score, multiplier, countdown and
 * cleared-cell rules, and counters at the end show that clears, chains and garbage were reached.
 */
#include "BoardEngine.h"
#include "BoardPicture.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Scans every cell row by row and stops at the first one still clearing.
bool anyClearing(const BoardEngine& engine) {
    for (int row = 0; row < BoardEngine::Rows; ++row)
        for (int column = 0; column < BoardEngine::Columns; ++column)
            if (engine.isClearing(row, column)) return true;
    return false;
}

// Every block rests on the floor or on something; a group of touching
// garbage blocks (slabs move as one piece) needs one resting cell.
::testing::AssertionResult nothingFloats(const BoardEngine& engine) {
    // group stores the group index of each visited garbage cell, or -1 for unvisited, so each slab
    // is flooded only once.
    const int rows = BoardEngine::Rows, columns = BoardEngine::Columns;
    std::vector<int> group(rows * columns, -1);
    int groups = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int value = engine.cell(row, column);
            // A colour block may rest on garbage; only an empty cell under it counts as floating.
            if (value >= 1 && value <= 5 && row > 0 && engine.cell(row - 1, column) == 0)
                return ::testing::AssertionFailure() << "block floats at " << row << "," << column;
            if (value != BoardEngine::Garbage || group[row * columns + column] >= 0) continue;
            // Flood the garbage group and look for a cell that rests on something else.
            bool rests = false;
            std::vector<std::pair<int, int>> open = {{row, column}};
            group[row * columns + column] = groups;
            while (!open.empty()) {
                const auto [r, c] = open.back();
                open.pop_back();
                // Row 0 or a colour block underneath holds the group up. A garbage cell underneath
                // is a neighbour and so part of the same group, which gives no support.
                if (r == 0 || (engine.cell(r - 1, c) != 0 && engine.cell(r - 1, c) != BoardEngine::Garbage))
                    rests = true;
                const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& step : steps) {
                    const int nr = r + step[0], nc = c + step[1];
                    if (nr < 0 || nr >= rows || nc < 0 || nc >= columns) continue;
                    if (engine.cell(nr, nc) != BoardEngine::Garbage || group[nr * columns + nc] >= 0) continue;
                    group[nr * columns + nc] = groups;
                    open.push_back({nr, nc});
                }
            }
            ++groups;
            // The failure names the cell where the flood began, which is the group's lowest row
            // and its leftmost cell in that row.
            if (!rests) return ::testing::AssertionFailure() << "garbage floats at " << row << "," << column;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(BoardEngineRandomPlay, ThousandsOfRandomMovesKeepTheBoardAndTheStatesSound) {
    std::mt19937 dice(20240611);
    // Yields 0 to below minus 1 by taking the generator output modulo below.
    auto roll = [&](int below) { return static_cast<int>(dice() % static_cast<unsigned>(below)); };

    int games = 0, moves = 0, clears = 0, garbageReceived = 0, chainsSeen = 0;
    std::uint32_t seed = 100;
    while (moves < 20000) {
        BoardEngine engine(seed++);
        ++games;
        sf::Int32 lastStateNumber = 0;
        sf::Int32 lastScore = 0;
        int roseStates = 0;
        // Takes one state and compares it with the previous one from the same game: the number
        // must go up by exactly one and the score must never fall.
        auto takeAndCheck = [&] {
            const GSO state = engine.takeState();
            EXPECT_EQ(state.stateNumber, lastStateNumber + 1);
            lastStateNumber = state.stateNumber;
            EXPECT_GE(state.score, lastScore);
            lastScore = state.score;
            if (state.rose) ++roseStates;
            if (state.chainCount >= 2) ++chainsSeen;
            // multiplier is shown only from the second chain link on, and then equals chainCount.
            EXPECT_EQ(state.multiplier, state.chainCount >= 2 ? state.chainCount : 0);
            EXPECT_GE(state.riseCountdownMs, 0);
            EXPECT_LE(state.riseCountdownMs, BoardEngine::SlowRiseMs);
            for (const CellPosition& cell : state.clearedCells) {
                ASSERT_TRUE(cell.row >= 0 && cell.row < GSO::Rows && cell.column >= 0 && cell.column < GSO::Columns);
                const int shown = state.board[cell.row][cell.column];
                EXPECT_TRUE(shown >= 1 && shown <= 5) << "a listed cell must still show its block";
                ++clears;
            }
        };

        for (int move = 0; move < 3000 && !engine.isOver(); ++move) {
            ++moves;
            // Actions are picked out of 100: 55 swaps, 4 raises, 29 advances of up to 1199 ms, 6
            // cursor moves, 2 garbage deliveries and 4 garbage takes.
            const int action = roll(100);
            if (action < 55) {
                const int row = roll(BoardEngine::Rows), column = roll(BoardEngine::Columns);
                const int direction = roll(4);
                // The neighbour is one row up or down or one column aside, and it may lie off the
                // board, so the swap's bounds check gets exercised too.
                const int otherRow = row + (direction == 0) - (direction == 1);
                const int otherColumn = column + (direction == 2) - (direction == 3);
                engine.swap(row, column, otherRow, otherColumn);
            } else if (action < 59) {
                engine.raise();
            } else if (action < 88) {
                engine.advance(roll(1200));
            } else if (action < 94) {
                // Column runs from -1 to 7 and row from 0 to 20, so some requests are out of range
                // and must be refused.
                engine.setCursor(roll(9) - 1, roll(21));
            } else if (action < 96) {
                const int before = engine.queuedGarbage();
                engine.receiveGarbage(1 + roll(12));
                // A delivery counts only when the queue was empty, so several deliveries to a
                // waiting queue add just one.
                if (before == 0) ++garbageReceived;
            } else {
                engine.takeOutgoingGarbage();
            }

            for (int row = 0; row < BoardEngine::Rows; ++row)
                for (int column = 0; column < BoardEngine::Columns; ++column) {
                    const int value = engine.cell(row, column);
                    ASSERT_TRUE(value >= 0 && value <= 6) << value;
                }
            // While any cell is clearing, the blocks above it have not fallen yet, so the float
            // and run checks are skipped.
            if (!anyClearing(engine)) {
                ASSERT_TRUE(nothingFloats(engine)) << "game " << games << " move " << move;
                ASSERT_FALSE(boardpicture::hasUnclearedRun(engine)) << "game " << games << " move " << move;
            }
            // About one move in three takes a pending state, so some states are taken only after
            // several actions have piled up.
            if (roll(3) == 0 && engine.hasPendingState()) takeAndCheck();
        }
        while (engine.hasPendingState()) takeAndCheck();
        EXPECT_EQ(roseStates, engine.rowsRisen()) << "one rose state per risen row";
    }
    // The run must have exercised what it checks.
    EXPECT_GT(clears, 100);
    EXPECT_GT(chainsSeen, 0);
    EXPECT_GT(garbageReceived, 10);
}
