/*
 * Exercises garbage on the board engine through pictures laid out with the boardpicture helpers,
 * where the last string is row 0 and 6 marks a garbage cell. Received blocks stay queued until
 * advance lands them as slabs, and they wait while a clear is pending. Once landed they never
 * match and cannot be swapped. A clear beside them turns a whole slab into colours, a slab falls
 * as one piece, and garbage is earned by combos. Blocks that cannot fit under the top row end the
 * game.
 */
#include "BoardEngine.h"
#include "BoardPicture.h"

#include <gtest/gtest.h>

#include <vector>

using boardpicture::bottomRows;
using boardpicture::layOut;
using boardpicture::Picture;

TEST(BoardEngineGarbage, LandsAsASlabOnTheHighestColumnUnderIt) {
    struct Case {
        const char* name;
        Picture board;
        int blocks;
        Picture expected;
    };
    // Case one: 11 blocks make a full row of 8 plus 3 more; column 2 is tallest at height 3, so
    // the full row lands at row 3 and the 3 extra sit on it at the left. Case two: the 3-block
    // slab spans only columns 0 to 2, so the taller column 5 does not lift it off row 1.
    const std::vector<Case> cases = {
        {"whole row and a rest on top",
         {"..4.....", "..3.....", "12121212"},
         11,
         {"666.....", "66666666", "..4.....", "..3.....", "12121212"}},
        {"a short slab rests only on its own columns",
         {".....3..", "12121212"},
         3,
         {"........", "666..3..", "12121212"}},
        {"two whole rows",
         {"12121212"},
         16,
         {"66666666", "66666666", "12121212"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardEngine engine(41);
        layOut(engine, c.board);
        engine.receiveGarbage(c.blocks);
        EXPECT_EQ(bottomRows(engine, static_cast<int>(c.board.size())), c.board) << "queued, not landed yet";
        EXPECT_EQ(engine.queuedGarbage(), c.blocks);
        // Zero milliseconds is enough, because landing happens inside advance whenever no clear is
        // pending.
        engine.advance(0);
        EXPECT_EQ(engine.queuedGarbage(), 0);
        EXPECT_EQ(bottomRows(engine, static_cast<int>(c.expected.size())), c.expected);
        // Landing a slab changes the board, so a new state is owed.
        EXPECT_TRUE(engine.hasPendingState());
    }
}

TEST(BoardEngineGarbage, WaitsUntilNoClearIsPending) {
    BoardEngine engine(43);
    layOut(engine, {"..1.....", "11213..."});
    // Moving the 1 down makes 1 1 1 1 along row 0, which starts a clear.
    ASSERT_TRUE(engine.swap(1, 2, 0, 2));
    engine.receiveGarbage(8);
    engine.advance(BoardEngine::ClearDelayMs - 1);
    EXPECT_EQ(engine.queuedGarbage(), 8);
    // One millisecond short of the delay, the run is still shown and all 8 blocks stay queued.
    EXPECT_EQ(bottomRows(engine, 2), (Picture{"..2.....", "11113..."}));
    engine.advance(1);
    EXPECT_EQ(engine.queuedGarbage(), 0);
    // The clear emptied columns 0 to 3 of row 0, and the 2 above fell into column 2. The
    // full-width slab then landed on the height-1 columns at row 1.
    EXPECT_EQ(bottomRows(engine, 3), (Picture{"........", "66666666", "..2.3..."}));
}

TEST(BoardEngineGarbage, IsNeverMatchedAndCannotBeSwapped) {
    BoardEngine engine(47);
    layOut(engine, {"12121212"});
    // 24 blocks make three full rows stacked on the colour row.
    engine.receiveGarbage(24);
    engine.advance(BoardEngine::ClearDelayMs * 3);
    EXPECT_EQ(bottomRows(engine, 4), (Picture{"66666666", "66666666", "66666666", "12121212"}));
    for (int column = 0; column < BoardEngine::Columns; ++column) EXPECT_FALSE(engine.isClearing(1, column));
    EXPECT_FALSE(engine.swap(1, 0, 1, 1));
    // A garbage pair and a garbage-and-colour pair in one column are both refused.
    EXPECT_FALSE(engine.swap(0, 0, 1, 0));
}

TEST(BoardEngineGarbage, AClearBesideASlabTurnsTheWholeSlabIntoColours) {
    struct Case {
        const char* name;
        Picture board;
        std::vector<CellPosition> converted;
        std::vector<CellPosition> untouched;
    };
    // In the first case there are two separate slabs, and only the one over the run converts. In
    // the second, the run lies under part of an eight-wide slab, and the two cells joined to it on
    // row 2 convert with it.
    const std::vector<Case> cases = {
        {"only the touched slab",
         {"666..666", "11213345"},
         {{1, 0}, {1, 1}, {1, 2}},
         {{1, 5}, {1, 6}, {1, 7}}},
        {"a two-row slab touched at one corner",
         {"66......", "66666666", "11213345"},
         {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {2, 0}, {2, 1}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardEngine engine(53);
        layOut(engine, c.board);
        engine.takeState();
        ASSERT_TRUE(engine.swap(0, 2, 0, 3)); // 1 1 1 along row 0, under the left slab
        const GSO state = engine.takeState();
        EXPECT_EQ(state.clearedCells.size(), 3u) << "converted blocks are not part of the match";
        for (const CellPosition& cell : c.converted) {
            const int value = state.board[cell.row][cell.column];
            EXPECT_TRUE(value >= 1 && value <= 5) << cell.row << "," << cell.column << " is " << value;
            EXPECT_FALSE(engine.isClearing(cell.row, cell.column));
        }
        for (const CellPosition& cell : c.untouched) EXPECT_EQ(state.board[cell.row][cell.column], 6);
        EXPECT_FALSE(boardpicture::hasUnclearedRun(engine)) << "new colours line up with nothing in place";

        // After the clear, the converted blocks drop into the emptied cells of columns 0 to 2, so
        // none of those columns holds garbage anywhere.
        engine.advance(BoardEngine::ClearDelayMs);
        for (int row = 0; row < BoardEngine::Rows; ++row)
            for (int column = 0; column < 3; ++column)
                EXPECT_NE(engine.cell(row, column), BoardEngine::Garbage) << "the converted blocks are ordinary now";
    }
}

TEST(BoardEngineGarbage, ASlabFallsAsOnePieceAndRestsOnItsLastSupport) {
    BoardEngine engine(59);
    layOut(engine, {
                       "66666666",
                       ".......3",
                       ".......2",
                       ".......1",
                       "23453114",
                   });
    ASSERT_TRUE(engine.swap(1, 7, 0, 7)); // 1 1 1 at the end of row 0, under column 7's support
    // Removing 1 1 1 from columns 5 to 7 lowers column 7 by one. That column alone holds up the
    // slab, so the whole slab drops one row onto the 3 and rows 1 to 3 stay empty over columns 0
    // to 6.
    engine.advance(BoardEngine::ClearDelayMs);
    EXPECT_EQ(bottomRows(engine, 5), (Picture{
                                          "........",
                                          "66666666",
                                          ".......3",
                                          ".......2",
                                          "23453..4",
                                      }));
}

TEST(BoardEngineGarbage, IsEarnedByCombosAndChainsAndTakenOnce) {
    BoardEngine engine(61);
    EXPECT_EQ(engine.takeOutgoingGarbage(), 0);
    layOut(engine, {"..1.....", "11211..."}); // a five-block combo
    ASSERT_TRUE(engine.swap(1, 2, 0, 2));
    // Five cleared blocks earn 4 garbage blocks, and taking them empties the count, so the next
    // call gets 0.
    EXPECT_EQ(engine.takeOutgoingGarbage(), 4);
    EXPECT_EQ(engine.takeOutgoingGarbage(), 0);
    // Chains are covered with their counts in BoardEngineClear.FallsThatMakeNewRunsAreChainLinks.
}

TEST(BoardEngineGarbage, GarbageAboveTheTopRowTopsOut) {
    Picture stack;
    // The tower fills column 0 from row 0 to row 17, alternating 1 and 2. Sixteen blocks fill
    // exactly the two rows above it, while a 17th has no room and ends the game. In every case the
    // slab's first row still lands at row 18.
    for (int row = 17; row >= 0; --row) stack.push_back(row % 2 ? "1......." : "2.......");
    struct Case {
        int blocks;
        bool over;
    };
    for (const Case c : {Case{16, false}, Case{17, true}, Case{1000, true}}) {
        SCOPED_TRACE(c.blocks);
        BoardEngine engine(67);
        layOut(engine, stack);
        engine.receiveGarbage(c.blocks);
        engine.advance(0);
        EXPECT_EQ(engine.isOver(), c.over);
        EXPECT_EQ(engine.cell(18, 7), BoardEngine::Garbage);
    }
}
