/*
 * Covers dealing, swapping and clearing on the board engine, using pictures laid out with the
 * boardpicture helpers, whose last string is row 0. The deal test sweeps many seeds. The swap test
 * applies a table of requests to one prepared board while a clear is under way. The clear tests
 * trace matches, scores, garbage and chains through takeState and advance. describe turns cell
 * lists into text, so failures print coordinates and order matters in every comparison.
 */
#include "BoardEngine.h"
#include "BoardPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using boardpicture::bottomRows;
using boardpicture::hasUnclearedRun;
using boardpicture::layOut;
using boardpicture::Picture;

namespace {

// Collects clearing cells row by row, left to right within a row, so expected lists must use that
// order.
std::vector<CellPosition> clearingCells(const BoardEngine& engine) {
    std::vector<CellPosition> cells;
    for (int row = 0; row < BoardEngine::Rows; ++row)
        for (int column = 0; column < BoardEngine::Columns; ++column)
            if (engine.isClearing(row, column)) cells.push_back(CellPosition{row, column});
    return cells;
}

// Renders cells as (row,column) pairs in order, so two lists compare equal only if they hold the
// same cells in the same order.
std::string describe(const std::vector<CellPosition>& cells) {
    std::string text;
    for (const CellPosition& cell : cells)
        text += "(" + std::to_string(cell.row) + "," + std::to_string(cell.column) + ")";
    return text;
}

} // namespace

TEST(BoardEngineDeal, FillsTheLowerRowsWithoutRunsAndANextRowThatJoinsWithoutRuns) {
    // The 200 seeds give many deals, enough to catch an occasional run in the opening board.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        BoardEngine engine(seed);
        const GSO state = engine.takeState();
        for (int row = 0; row < BoardEngine::Rows; ++row) {
            for (int column = 0; column < BoardEngine::Columns; ++column) {
                const int value = engine.cell(row, column);
                // Rows below StartingRows are all filled with colours 1 to 5, and every row above
                // is empty.
                if (row < BoardEngine::StartingRows)
                    ASSERT_TRUE(value >= 1 && value <= 5) << "seed " << seed;
                else
                    ASSERT_EQ(value, 0) << "seed " << seed;
            }
        }
        ASSERT_FALSE(hasUnclearedRun(engine)) << "seed " << seed;
        for (int column = 0; column < BoardEngine::Columns; ++column) {
            const int next = state.nextRow[column];
            ASSERT_TRUE(next >= 1 && next <= 5);
            if (column >= 2) {
                // The next row never has three equal colours side by side.
                ASSERT_FALSE(next == state.nextRow[column - 1] && next == state.nextRow[column - 2]);
            }
            // When the next row rises it sits under the current rows 0 and 1, so matching both
            // would make a vertical run of three.
            ASSERT_FALSE(next == state.board[0][column] && next == state.board[1][column]) << "seed " << seed;
        }
        EXPECT_EQ(state.score, 0);
    }
}

TEST(BoardEngineSwap, ValidatesEveryRequest) {
    // Row 0 ends in 4 4 5 under a 4: swapping (0,7) up makes a run that is
    // then clearing. (1,0) is garbage.
    const Picture setup = {
        "63.....4",
        "12123445",
    };
    struct Case {
        const char* name;
        int row, column, otherRow, otherColumn;
        bool accepted;
    };
    // (1,1) holds a 3 with empty space above it, so a vertical swap with (2,1) is refused in both
    // directions while a sideways move into empty (1,2) is allowed. The clearing cases pair cell
    // (0,5) with (0,4) and with (1,5).
    const Case cases[] = {
        {"row below the board", -1, 0, 0, 0, false},
        {"column right of the board", 0, 7, 0, 8, false},
        {"row above the board", 19, 0, 20, 0, false},
        {"diagonal", 0, 0, 1, 1, false},
        {"two apart", 0, 0, 0, 2, false},
        {"same cell", 0, 0, 0, 0, false},
        {"clearing cell", 0, 4, 0, 5, false},
        {"clearing cell, vertical", 0, 5, 1, 5, false},
        {"garbage sideways", 1, 0, 1, 1, false},
        {"garbage vertical", 0, 0, 1, 0, false},
        {"two empty cells", 5, 0, 5, 1, false},
        {"block lifted into empty space", 1, 1, 2, 1, false},
        {"empty space swapped down onto a block", 2, 1, 1, 1, false},
        {"two colours sideways", 0, 0, 0, 1, true},
        {"block sideways into empty space", 1, 1, 1, 2, true},
        {"two colours vertical", 0, 1, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardEngine engine(3);
        layOut(engine, setup);
        // Row 0 becomes 1 2 1 2 3 4 4 4, so cells (0,5) to (0,7) are clearing while each case is
        // tried.
        ASSERT_TRUE(engine.swap(1, 7, 0, 7)); // makes the clearing run 4 4 4
        ASSERT_TRUE(engine.isClearing(0, 5));
        const Picture before = bottomRows(engine, 3);
        // A refused swap leaves the bottom three rows unchanged, and an accepted one changes them.
        EXPECT_EQ(engine.swap(c.row, c.column, c.otherRow, c.otherColumn), c.accepted);
        if (c.accepted)
            EXPECT_NE(bottomRows(engine, 3), before);
        else
            EXPECT_EQ(bottomRows(engine, 3), before);
    }
}

TEST(BoardEngineSwap, BlockSwappedBesideAGapFallsAndItsColumnClosesUp) {
    BoardEngine engine(3);
    layOut(engine, {
                       "3.......",
                       "2.......",
                       "4.......",
                       "15......",
                   });
    // The 2 at (2,0) moves to column 1 and falls onto the 5 because (1,1) is empty. The 3 above
    // its old cell then drops into the gap at (2,0).
    ASSERT_TRUE(engine.swap(2, 0, 2, 1));
    EXPECT_EQ(bottomRows(engine, 4), (Picture{
                                          "........",
                                          "3.......",
                                          "42......",
                                          "15......",
                                      }));
}

TEST(BoardEngineClear, RunsAndShapesClearWithScoreAndGarbage) {
    struct Case {
        const char* name;
        Picture board;
        int row, column, otherRow, otherColumn;
        std::vector<CellPosition> cleared;
        int score;
        int garbage;
    };
    // Three, four and five cleared blocks score 30, 60 and 90 and earn 0, 3 and 4 garbage. The L
    // and T each clear five blocks, with the shared cell counted once, and score as five.
    const std::vector<Case> cases = {
        {"three in a row",
         {"..1.....", "112....."}, 1, 2, 0, 2, {{0, 0}, {0, 1}, {0, 2}}, 30, 0},
        {"three in a column",
         {"21......", "13......", "14......"}, 2, 0, 2, 1, {{0, 0}, {1, 0}, {2, 0}}, 30, 0},
        {"four in a row",
         {"..1.....", "11213..."}, 1, 2, 0, 2, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, 60, 3},
        {"five in a row",
         {"..1.....", "11211..."}, 1, 2, 0, 2, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, 90, 4},
        {"an L",
         {"..1.....", "..1.....", "1121...."}, 0, 2, 0, 3, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}, 90, 4},
        {"a T",
         {".1......", ".1......", "121.....", "313....."}, 0, 1, 1, 1,
         {{1, 0}, {1, 1}, {1, 2}, {2, 1}, {3, 1}}, 90, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardEngine engine(5);
        layOut(engine, c.board);
        engine.takeState();
        ASSERT_TRUE(engine.swap(c.row, c.column, c.otherRow, c.otherColumn));
        EXPECT_EQ(describe(clearingCells(engine)), describe(c.cleared));
        const GSO state = engine.takeState();
        EXPECT_EQ(describe(state.clearedCells), describe(c.cleared));
        for (const CellPosition& cell : c.cleared) EXPECT_EQ(state.board[cell.row][cell.column], 1);
        EXPECT_EQ(state.score, c.score);
        // A single match is chain link 1 and shows no multiplier.
        EXPECT_EQ(state.chainCount, 1);
        EXPECT_EQ(state.multiplier, 0);
        // Garbage earned by the match is handed out once, and the next call returns 0.
        EXPECT_EQ(engine.takeOutgoingGarbage(), c.garbage);
        EXPECT_EQ(engine.takeOutgoingGarbage(), 0);
    }
}

TEST(BoardEngineClear, ClearedBlocksStayForTheDelayThenVanishAndTheBlocksAboveFall) {
    BoardEngine engine(5);
    layOut(engine, {
                       "45......",
                       "1121....",
                   });
    ASSERT_TRUE(engine.swap(0, 2, 0, 3));
    // Until the delay is up, the run stays on the board and cannot be swapped, not even back.
    engine.advance(BoardEngine::ClearDelayMs - 1);
    EXPECT_EQ(bottomRows(engine, 2), (Picture{"45......", "1112...."}));
    EXPECT_TRUE(engine.isClearing(0, 1));
    EXPECT_FALSE(engine.swap(0, 1, 1, 1)) << "a clearing block cannot be swapped";
    EXPECT_FALSE(engine.swap(0, 2, 0, 3));

    engine.advance(1);
    // At the delay the 1s vanish and the 4 and 5 fall into row 0; chainCount drops to 0 because
    // nothing more clears.
    EXPECT_EQ(bottomRows(engine, 2), (Picture{"........", "45.2...."}));
    EXPECT_FALSE(engine.isClearing(0, 0));
    EXPECT_EQ(engine.chainCount(), 0);
}

TEST(BoardEngineClear, FallsThatMakeNewRunsAreChainLinks) {
    BoardEngine engine(5);
    layOut(engine, {
                       "3.......",
                       "2.......",
                       "1131....",
                       "2453....",
                       "2334....",
                   });
    // Row 2 becomes 1 1 1 3, which clears columns 0 to 2 and scores 30 as link 1.
    ASSERT_TRUE(engine.swap(2, 2, 2, 3));
    GSO state = engine.takeState();
    EXPECT_EQ(state.chainCount, 1);
    EXPECT_EQ(state.score, 30);

    // The 2 falls onto the two 2s of column 0.
    engine.advance(BoardEngine::ClearDelayMs);
    state = engine.takeState();
    EXPECT_EQ(describe(state.clearedCells), describe({{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(state.chainCount, 2);
    EXPECT_EQ(state.multiplier, 2);
    // The second link clears three blocks at multiplier 2, adding 60.
    EXPECT_EQ(state.score, 30 + 60);

    // The 3 falls beside the two 3s of row 0.
    engine.advance(BoardEngine::ClearDelayMs);
    state = engine.takeState();
    EXPECT_EQ(describe(state.clearedCells), describe({{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(state.chainCount, 3);
    EXPECT_EQ(state.multiplier, 3);
    // The third link adds 90, three times the plain 30, and rises stay held while the chain runs.
    EXPECT_EQ(state.score, 30 + 60 + 90);
    EXPECT_TRUE(state.riseHeld);

    engine.advance(BoardEngine::ClearDelayMs);
    state = engine.takeState();
    EXPECT_EQ(state.chainCount, 0) << "the chain ends when the board settles";
    EXPECT_EQ(state.multiplier, 0);
    EXPECT_FALSE(state.riseHeld);
    EXPECT_EQ(bottomRows(state, 3), (Picture{"...3....", "...3....", ".454...."}));
    // Three-runs earn no combo garbage, so the total is one GarbagePerChainLink each for links 2
    // and 3.
    EXPECT_EQ(engine.takeOutgoingGarbage(), 2 * BoardEngine::GarbagePerChainLink);
}

TEST(BoardEngineClear, ASwapMatchDuringAChainDoesNotAddALink) {
    BoardEngine engine(5);
    layOut(engine, {
                       "2.......",
                       "1131....",
                       "2453.5..",
                       "2334.255",
                   });
    // Starts the chain: 1 1 1 on row 2 clears, and the 2 above column 0 will fall onto the two 2s
    // below.
    ASSERT_TRUE(engine.swap(2, 2, 2, 3));
    engine.advance(500);
    ASSERT_TRUE(engine.swap(1, 5, 0, 5)); // 5 5 5 along row 0, made by hand mid-chain
    EXPECT_EQ(engine.chainCount(), 1);
    // The hand-made match scores a plain 30 and leaves the chain at link 1.
    EXPECT_EQ(engine.score(), 30 + 30);
    engine.advance(BoardEngine::ClearDelayMs - 500);
    EXPECT_EQ(engine.chainCount(), 2) << "the fall after the first clear is the second link";
}
