/*
 * Checks the snapshots the board engine hands out through takeState, and how rises are timed. A
 * snapshot carries the board, next row, score, cursor, countdown, chain figures and the cells of a
 * new match. States are numbered from 1, a match is listed only in the first state after it, and
 * each rise gets a state of its own. hasPendingState reports whether something visible changed
 * since the last take. The rise tests cover holds during clears and at the start, the speeding
 * countdown, topping out, and replaying a game from its seed.
 */
#include "BoardEngine.h"
#include "BoardPicture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using boardpicture::bottomRows;
using boardpicture::layOut;
using boardpicture::Picture;

namespace {

// A three-run made by swapping (0,2) and (0,3); two blocks rest on it.
const Picture ThreeRunBoard = {
    "45......",
    "1121....",
};

// Copies one board row out of the state so rows can be compared with EXPECT_EQ.
std::vector<int> rowOf(const GSO& state, int row) {
    return std::vector<int>(state.board[row], state.board[row] + GSO::Columns);
}

std::vector<int> nextRowOf(const GSO& state) { return std::vector<int>(state.nextRow, state.nextRow + GSO::Columns); }

// Compares the fields that must match on a replay. Cursor, multiplier and riseHeld are not
// compared, and cleared cells only by count.
void expectSameState(const GSO& a, const GSO& b) {
    EXPECT_EQ(bottomRows(a, GSO::Rows), bottomRows(b, GSO::Rows));
    EXPECT_EQ(nextRowOf(a), nextRowOf(b));
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.stateNumber, b.stateNumber);
    EXPECT_EQ(a.riseCountdownMs, b.riseCountdownMs);
    EXPECT_EQ(a.chainCount, b.chainCount);
    EXPECT_EQ(a.rose, b.rose);
    EXPECT_EQ(a.clearedCells.size(), b.clearedCells.size());
}

} // namespace

TEST(BoardEngineState, CarriesTheWholeGameAndNumbersStatesOneByOne) {
    BoardEngine engine(11);
    // setCursor takes the column first, then the row.
    ASSERT_TRUE(engine.setCursor(5, 2));
    // The first state taken is numbered 1 and mirrors every cell of the engine.
    GSO state = engine.takeState();
    for (int row = 0; row < GSO::Rows; ++row)
        for (int column = 0; column < GSO::Columns; ++column)
            ASSERT_EQ(state.board[row][column], engine.cell(row, column));
    EXPECT_EQ(state.score, 0);
    EXPECT_EQ(state.cursorColumn, 5);
    EXPECT_EQ(state.cursorRow, 2);
    EXPECT_EQ(state.stateNumber, 1);
    EXPECT_EQ(state.riseCountdownMs, BoardEngine::SlowRiseMs);
    EXPECT_FALSE(state.riseHeld);
    EXPECT_EQ(state.chainCount, 0);
    EXPECT_EQ(state.multiplier, 0);
    EXPECT_TRUE(state.clearedCells.empty());
    EXPECT_FALSE(state.rose);

    // Keeps the advertised next row to check that a raise brings in exactly that row.
    const std::vector<int> next = nextRowOf(state);
    // 1234 ms of countdown have run before the raise, yet the raise resets it to SlowRiseMs.
    engine.advance(1234);
    ASSERT_TRUE(engine.raise());
    state = engine.takeState();
    EXPECT_EQ(state.stateNumber, 2);
    EXPECT_EQ(rowOf(state, 0), next) << "the shown next row is the one that rises";
    EXPECT_EQ(state.riseCountdownMs, BoardEngine::SlowRiseMs) << "a raise restarts the countdown";
    // takeState numbers every call, even when nothing changed since the last one.
    EXPECT_EQ(engine.takeState().stateNumber, 3);
}

TEST(BoardEngineState, ClearedCellsAppearOnceWithTheBlocksStillShown) {
    BoardEngine engine(11);
    layOut(engine, ThreeRunBoard);
    // Taking the opening state first means the next state is the one the swap produced.
    engine.takeState();
    ASSERT_TRUE(engine.swap(0, 2, 0, 3));
    ASSERT_TRUE(engine.hasPendingState());
    GSO state = engine.takeState();
    ASSERT_EQ(state.clearedCells.size(), 3u);
    // Listed cells still show their 1s; the blocks are removed only after ClearDelayMs.
    for (const CellPosition& cell : state.clearedCells) EXPECT_EQ(state.board[cell.row][cell.column], 1);
    EXPECT_TRUE(state.riseHeld);

    // After 500 ms the board still shows the run, yet the new state no longer lists the cells.
    engine.advance(500);
    state = engine.takeState();
    EXPECT_TRUE(state.clearedCells.empty()) << "only the state of the match lists them";
    EXPECT_EQ(bottomRows(state, 2), (Picture{"45......", "1112...."}));
}

TEST(BoardEngineState, AMatchThatVanishesBeforeAnyStateIsStillShownFirst) {
    BoardEngine engine(11);
    layOut(engine, ThreeRunBoard);
    engine.takeState();
    ASSERT_TRUE(engine.swap(0, 2, 0, 3));
    // The whole clear, including the fall of the 4 and 5, happens before any state is taken.
    engine.advance(BoardEngine::ClearDelayMs + 500);

    // The engine still owes the match state, so the first take shows the run as it was and the
    // second shows the settled row 4 5 . 2.
    GSO first = engine.takeState();
    ASSERT_EQ(first.clearedCells.size(), 3u);
    EXPECT_EQ(bottomRows(first, 2), (Picture{"45......", "1112...."}));
    ASSERT_TRUE(engine.hasPendingState());
    GSO second = engine.takeState();
    EXPECT_TRUE(second.clearedCells.empty());
    EXPECT_EQ(bottomRows(second, 2), (Picture{"........", "45.2...."}));
    EXPECT_EQ(second.stateNumber, first.stateNumber + 1);
    EXPECT_FALSE(engine.hasPendingState());
}

TEST(BoardEngineState, EveryRiseIsShownInAStateOfItsOwn) {
    // Each case makes two rows rise before any state is taken: two raises in a row, or one advance
    // long enough for two countdowns.
    const std::vector<std::pair<const char*, std::function<void(BoardEngine&)>>> twoRises = {
        {"two raises", [](BoardEngine& engine) {
             engine.raise();
             engine.raise();
         }},
        {"two timed rises", [](BoardEngine& engine) { engine.advance(2 * BoardEngine::SlowRiseMs); }},
    };
    for (const auto& [name, riseTwice] : twoRises) {
        SCOPED_TRACE(name);
        BoardEngine engine(21);
        const GSO start = engine.takeState();
        riseTwice(engine);
        ASSERT_EQ(engine.rowsRisen(), 2);

        ASSERT_TRUE(engine.hasPendingState());
        const GSO first = engine.takeState();
        EXPECT_TRUE(first.rose);
        // After the first rise, the old next row sits at row 0 and the old row 0 has moved to row
        // 1; the second rise shifts them up again.
        EXPECT_EQ(rowOf(first, 0), nextRowOf(start));
        EXPECT_EQ(rowOf(first, 1), rowOf(start, 0));
        ASSERT_TRUE(engine.hasPendingState()) << "the second rise is still to be shown";

        const GSO second = engine.takeState();
        EXPECT_TRUE(second.rose);
        EXPECT_EQ(rowOf(second, 0), nextRowOf(first));
        EXPECT_EQ(rowOf(second, 1), rowOf(first, 0));
        EXPECT_EQ(rowOf(second, 2), rowOf(start, 0));
        EXPECT_FALSE(engine.hasPendingState());
        // Once both rises have been shown, a fresh state no longer has rose set.
        EXPECT_FALSE(engine.takeState().rose);
    }
}

TEST(BoardEngineState, PendingWheneverSomethingVisibleChanges) {
    BoardEngine engine(13);
    EXPECT_TRUE(engine.hasPendingState()) << "the first state is owed";
    engine.takeState();
    EXPECT_FALSE(engine.hasPendingState());

    engine.advance(1); // 10000 -> 9999: the shown whole second changes
    EXPECT_TRUE(engine.hasPendingState());
    engine.takeState();
    engine.advance(998); // 9001: still "9 seconds"
    EXPECT_FALSE(engine.hasPendingState());
    engine.advance(2); // 8999
    EXPECT_TRUE(engine.hasPendingState());
    engine.takeState();

    ASSERT_TRUE(engine.setCursor(0, 0));
    EXPECT_TRUE(engine.hasPendingState());
    engine.takeState();
    ASSERT_TRUE(engine.setCursor(0, 0));
    EXPECT_FALSE(engine.hasPendingState()) << "the same cursor is no change";
    EXPECT_FALSE(engine.swap(9, 0, 9, 1)) << "two empty cells";
    EXPECT_FALSE(engine.hasPendingState());
}

TEST(BoardEngineState, TheCursorIsValidatedAndRisesWithTheBoard) {
    BoardEngine engine(17);
    ASSERT_TRUE(engine.setCursor(2, 5));
    // Columns -1 and 8 and rows -1 and 20 all lie outside the board and are refused.
    for (const auto& [column, row] : std::vector<std::pair<int, int>>{{-1, 0}, {8, 0}, {0, -1}, {0, 20}})
        EXPECT_FALSE(engine.setCursor(column, row));
    // A raise lifts the cursor with the blocks, from row 5 to row 6.
    ASSERT_TRUE(engine.raise());
    GSO state = engine.takeState();
    EXPECT_EQ(state.cursorColumn, 2);
    EXPECT_EQ(state.cursorRow, 6);

    ASSERT_TRUE(engine.setCursor(7, 19));
    // At row 19 the cursor cannot go higher, so it stays put while the board rises.
    ASSERT_TRUE(engine.raise());
    state = engine.takeState();
    EXPECT_EQ(state.cursorColumn, 7);
    EXPECT_EQ(state.cursorRow, 19) << "clamped at the top row";
}

TEST(BoardEngineRise, ClearsHoldTheCountdownAndRaises) {
    BoardEngine engine(19);
    layOut(engine, ThreeRunBoard);
    // The countdown started at SlowRiseMs, and after 4000 ms it reads 6000.
    engine.advance(4000);
    ASSERT_EQ(engine.riseCountdownMs(), 6000);
    ASSERT_TRUE(engine.swap(0, 2, 0, 3));
    EXPECT_TRUE(engine.takeState().riseHeld);
    EXPECT_FALSE(engine.raise()) << "no raise while a clear is pending";
    engine.advance(BoardEngine::ClearDelayMs - 1);
    // The countdown stood still for the whole clear delay.
    EXPECT_EQ(engine.riseCountdownMs(), 6000);
    engine.advance(1);
    EXPECT_FALSE(engine.takeState().riseHeld);
    engine.advance(1000);
    // Once the clear ends the countdown resumes, reading 5000 after 1000 ms with no row risen.
    EXPECT_EQ(engine.riseCountdownMs(), 5000);
    EXPECT_EQ(engine.rowsRisen(), 0);
}

TEST(BoardEngineRise, TheCountdownSpeedsUpWithPlayTime) {
    BoardEngine engine(23);
    layOut(engine, {}); // an empty board, so nothing tops out
    engine.advance(BoardEngine::MediumRiseAfterMs - 1);
    EXPECT_EQ(engine.rowsRisen(), 5);
    engine.advance(1);
    EXPECT_EQ(engine.rowsRisen(), 6); // at 10, 20, ... 60 s
    // Right after the sixth rise, the countdown restarts at the medium interval.
    EXPECT_EQ(engine.riseCountdownMs(), BoardEngine::MediumRiseMs);
    engine.advance(BoardEngine::FastRiseAfterMs - BoardEngine::MediumRiseAfterMs);
    // Ten more rises at MediumRiseMs fill the gap up to FastRiseAfterMs, and after that the
    // countdown restarts at FastRiseMs.
    EXPECT_EQ(engine.rowsRisen(), 16); // then every 6 s up to 120 s
    EXPECT_EQ(engine.riseCountdownMs(), BoardEngine::FastRiseMs);
    engine.advance(BoardEngine::FastRiseMs);
    EXPECT_EQ(engine.rowsRisen(), 17);
    EXPECT_FALSE(engine.isOver());
}

TEST(BoardEngineRise, AStartHoldStopsRisesButNotClears) {
    BoardEngine engine(29);
    layOut(engine, ThreeRunBoard);
    // For 3500 ms rises neither count down nor can be forced, but swaps and clears still work.
    engine.holdRises(3500);
    engine.advance(1000);
    EXPECT_EQ(engine.riseCountdownMs(), BoardEngine::SlowRiseMs);
    EXPECT_TRUE(engine.takeState().riseHeld);
    EXPECT_FALSE(engine.raise());

    ASSERT_TRUE(engine.swap(0, 2, 0, 3));
    EXPECT_EQ(engine.takeState().clearedCells.size(), 3u);
    engine.advance(BoardEngine::ClearDelayMs);
    EXPECT_EQ(bottomRows(engine, 1), (Picture{"45.2...."})) << "the clear ran during the hold";
    engine.advance(2000); // the hold ends 500 ms into this
    // Only the 1500 ms after the hold counted down: the 2000 ms advance minus the 500 ms still
    // inside the hold.
    EXPECT_EQ(engine.riseCountdownMs(), BoardEngine::SlowRiseMs - 1500);
    EXPECT_FALSE(engine.takeState().riseHeld);
    EXPECT_TRUE(engine.raise());
}

TEST(BoardEngineRise, ARiseWithABlockInTheTopRowEndsTheGame) {
    const std::vector<std::pair<const char*, std::function<void(BoardEngine&)>>> rises = {
        {"raise", [](BoardEngine& engine) { EXPECT_FALSE(engine.raise()); }},
        {"timed rise", [](BoardEngine& engine) { engine.advance(BoardEngine::SlowRiseMs); }},
    };
    for (const auto& [name, riseOnce] : rises) {
        SCOPED_TRACE(name);
        BoardEngine engine(31);
        Picture tower;
        // The blocks in column 0 alternate 1 and 2 so no run forms, and the tower reaches the top
        // row.
        for (int row = BoardEngine::Rows - 1; row >= 0; --row) tower.push_back(row % 2 ? "1......." : "2.......");
        layOut(engine, tower);
        engine.takeState();
        // In the raise case, raise returns false yet still ends the game.
        riseOnce(engine);
        ASSERT_TRUE(engine.isOver());
        EXPECT_EQ(bottomRows(engine, BoardEngine::Rows), tower) << "the losing rise moves nothing";

        // Nothing changes after that.
        EXPECT_FALSE(engine.swap(0, 0, 0, 1));
        EXPECT_FALSE(engine.raise());
        EXPECT_FALSE(engine.setCursor(1, 1));
        // Garbage sent to a finished game is not queued, and the time that passes lands nothing.
        engine.receiveGarbage(8);
        engine.advance(60000);
        EXPECT_EQ(engine.queuedGarbage(), 0);
        EXPECT_EQ(bottomRows(engine, BoardEngine::Rows), tower);
    }
}

TEST(BoardEngineState, ASeedReplaysTheSameGame) {
    auto play = [](std::uint32_t seed) {
        BoardEngine engine(seed);
        std::vector<GSO> states;
        for (int step = 0; step < 200 && !engine.isOver(); ++step) {
            // Each swap pairs column step % 7 with the one to its right, at most column 7, so
            // every swap stays on the board. At step 0, receiveGarbage is asked for 0 blocks.
            engine.swap(step % 6, step % 7, step % 6, step % 7 + 1);
            if (step % 9 == 0) engine.raise();
            if (step % 13 == 0) engine.receiveGarbage(step % 11);
            engine.advance(700);
            states.push_back(engine.takeState());
        }
        return states;
    };
    const std::vector<GSO> first = play(1234);
    const std::vector<GSO> again = play(1234);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) expectSameState(first[i], again[i]);
    // A neighbouring seed must deal a different opening board, or the replay check would prove
    // nothing.
    EXPECT_NE(bottomRows(play(1235).front(), 6), bottomRows(first.front(), 6));
}
