/*
 * Tests VersusMatch by calling tick by hand in 50 ms steps, with a heartbeat argument of 250 ms.
 * VersusTestLink collects what each player is sent. deliver feeds those packets into one
 * VersusClientModel per side and clears them, so expectNoProblems can check message order and pair
 * rules after any step. Boards are set up through match->engine(side), either with layOut or by
 * setting single cells and cursors. bottomRows then compares board pictures between engines and
 * received states. The end callback appends each Result to results.
 */
#include "BoardPicture.h"
#include "ServerHarness.h"
#include "VersusClientModel.h"
#include "VersusMatch.h"
#include "VersusTestLink.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <vector>

using boardpicture::bottomRows;
using boardpicture::layOut;
using boardpicture::Picture;

namespace {

// play(n) runs one tick per started 50 ms: play(250) is 5 ticks.
constexpr int TickMs = 50;
constexpr int HeartbeatMs = 250;

class VersusMatchTest : public ::testing::Test {
protected:
    void SetUp() override { create(7); }

    // Replaces the match but keeps the same two links. The names ann and bob are what the models
    // later read as opponentName.
    void create(std::uint32_t seed) {
        match = std::make_unique<VersusMatch>(
            std::array<VersusMatch::Player, 2>{VersusMatch::Player{links[0], 1, "ann"},
                                               VersusMatch::Player{links[1], 2, "bob"}},
            seed, HeartbeatMs,
            [this](const VersusMatch&, const VersusMatch::Result& result) { results.push_back(result); });
    }

    // Runs the match for a while and lets both clients read what they were sent.
    void play(int milliseconds) {
        // passed counts up by TickMs, so a length that is not a multiple of 50 still gets a last
        // tick: 120 ticks at 0, 50 and 100.
        for (int passed = 0; passed < milliseconds; passed += TickMs) {
            match->tick(TickMs);
            deliver();
        }
    }

    void deliver() {
        for (int side = 0; side < 2; ++side) {
            // A link reset to null stands for a session that is gone, and is skipped.
            if (!links[side]) continue;
            for (sf::Packet& packet : links[side]->sent) models[side].apply(packet);
            links[side]->sent.clear();
        }
    }

    std::vector<sf::Int32> codesSentTo(int side) {
        std::vector<sf::Int32> codes;
        // Only reads the codes; the packets stay queued for a later deliver.
        for (const sf::Packet& packet : links[side]->sent) codes.push_back(messageCode(packet));
        return codes;
    }

    void expectNoProblems() {
        for (int side = 0; side < 2; ++side) {
            EXPECT_TRUE(models[side].problems().empty())
                << "side " << side << ": " << ::testing::PrintToString(models[side].problems());
            // pairsShown equal to pairs means no pair ever repeated a state number.
            EXPECT_EQ(models[side].pairsShown, models[side].pairs) << "side " << side;
        }
    }

    std::shared_ptr<VersusTestLink> links[2] = {std::make_shared<VersusTestLink>(1),
                                                std::make_shared<VersusTestLink>(2)};
    VersusClientModel models[2];
    std::vector<VersusMatch::Result> results;
    std::unique_ptr<VersusMatch> match;
};

constexpr sf::Int32 GameStateCode = static_cast<sf::Int32>(MessageType::GameState);
constexpr sf::Int32 GameOverCode = static_cast<sf::Int32>(MessageType::GameOver);
constexpr sf::Int32 VictoryCode = static_cast<sf::Int32>(MessageType::Victory);

} // namespace

TEST_F(VersusMatchTest, StartNamesTheOpponentThenFoundGameThenOwnBoardBeforeTheOpponents) {
    // The cursors are set before start, so the very first states must already show them.
    match->engine(0).setCursor(1, 2);
    match->engine(1).setCursor(6, 7);
    match->start();
    for (int side = 0; side < 2; ++side) {
        // Exactly four messages per side, in this order: the opponent's name, FoundGame, the
        // side's own state, then the opponent's state.
        EXPECT_EQ(codesSentTo(side),
                  (std::vector<sf::Int32>{static_cast<sf::Int32>(MessageType::OpponentName),
                                          static_cast<sf::Int32>(MessageType::FoundGame), GameStateCode,
                                          GameStateCode}));
    }
    deliver();
    expectNoProblems();
    EXPECT_EQ(models[0].opponentName, "bob");
    EXPECT_EQ(models[1].opponentName, "ann");
    EXPECT_EQ(models[0].pairsShown, 1);
    EXPECT_EQ(models[1].pairsShown, 1);
    // Side 0's own cursor is side 1's opponent cursor, and the other way round.
    EXPECT_EQ(std::make_pair(models[0].own.cursorColumn, models[0].own.cursorRow), std::make_pair(1, 2));
    EXPECT_EQ(std::make_pair(models[0].opponent.cursorColumn, models[0].opponent.cursorRow), std::make_pair(6, 7));
    EXPECT_EQ(std::make_pair(models[1].own.cursorColumn, models[1].own.cursorRow), std::make_pair(6, 7));
    EXPECT_EQ(std::make_pair(models[1].opponent.cursorColumn, models[1].opponent.cursorRow), std::make_pair(1, 2));
    // One seed for both: the same opening board on each side.
    EXPECT_EQ(bottomRows(models[0].own, GSO::Rows), bottomRows(models[0].opponent, GSO::Rows));
}

TEST_F(VersusMatchTest, RisesWaitForTheStartHoldWhileStatesKeepComing) {
    match->start();
    deliver();
    EXPECT_TRUE(models[0].own.riseHeld) << "the client shows the hold";
    // One tick short of the hold's end, the rise is still held and the countdown shows the full
    // SlowRiseMs.
    play(VersusMatch::StartHoldMs - TickMs);
    EXPECT_TRUE(models[0].own.riseHeld);
    EXPECT_EQ(models[0].own.riseCountdownMs, BoardEngine::SlowRiseMs);
    play(TickMs);
    EXPECT_EQ(models[0].ownRises + models[0].opponentRises, 0);
    // A heartbeat at least every 250 ms of game time, at most one pair per tick.
    EXPECT_GE(models[0].pairs, 1 + VersusMatch::StartHoldMs / HeartbeatMs);
    EXPECT_LE(models[0].pairs, 1 + VersusMatch::StartHoldMs / TickMs);

    // The first rise comes exactly SlowRiseMs after the hold. One tick short there is none; one
    // tick more and both boards have risen once.
    play(BoardEngine::SlowRiseMs - TickMs);
    EXPECT_EQ(models[0].ownRises, 0);
    EXPECT_FALSE(models[0].own.riseHeld);
    play(TickMs);
    EXPECT_EQ(models[0].ownRises, 1);
    // Both boards rise in the same tick, and each side sees the other's rise in the same pair.
    EXPECT_EQ(models[0].opponentRises, 1);
    EXPECT_EQ(models[1].ownRises, 1);
    expectNoProblems();
}

TEST_F(VersusMatchTest, TheOpponentSeesValidCursorMovesAndTheCursorRisesWithTheBoard) {
    match->start();
    struct Case {
        int column, row;
        bool valid;
    };
    // Valid cursors are columns 0 to 7 and rows 0 to 19, so 8, 20 and -1 are rejected and the last
    // valid cursor stays shown.
    const Case cases[] = {{5, 12, true}, {-1, 3, false}, {8, 0, false}, {0, 20, false},
                          {3, -1, false}, {0, 0, true},  {7, 19, true}, {2, 5, true}};
    // The first case is valid, so this starting value is replaced before anything is compared.
    std::pair<int, int> expected{3, 9};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.column << "," << c.row);
        match->moveCursor(0, c.column, c.row);
        if (c.valid) expected = {c.column, c.row};
        play(HeartbeatMs);
        EXPECT_EQ(std::make_pair(models[1].opponent.cursorColumn, models[1].opponent.cursorRow), expected);
        EXPECT_EQ(std::make_pair(models[0].own.cursorColumn, models[0].own.cursorRow), expected);
    }
    // The other side's own cursor is its own business.
    EXPECT_EQ(std::make_pair(models[0].opponent.cursorColumn, models[0].opponent.cursorRow), std::make_pair(3, 9));

    // After the hold and one rise period the board has risen one row, so the last valid cursor
    // (2,5) is now reported at (2,6).
    play(VersusMatch::StartHoldMs + BoardEngine::SlowRiseMs);
    ASSERT_EQ(models[0].ownRises, 1);
    EXPECT_EQ(std::make_pair(models[1].opponent.cursorColumn, models[1].opponent.cursorRow), std::make_pair(2, 6));
    expectNoProblems();
}

TEST_F(VersusMatchTest, GarbageEarnedOnOneBoardLandsOnTheOther) {
    match->start();
    // Side 0 makes a four (3 garbage), side 1 a five (4 garbage), in the same tick.
    layOut(match->engine(0), {"..1.....", "11213..."});
    layOut(match->engine(1), {"..1.....", "11211345"});
    // Both sides swap the same two cells in the same step, so both clears happen in the same tick.
    match->swap(0, 1, 2, 0, 2);
    match->swap(1, 1, 2, 0, 2);
    play(TickMs);
    // The garbage crosses sides: side 1 queues what side 0 earned, and side 0 queues what side 1
    // earned.
    EXPECT_EQ(match->engine(1).queuedGarbage(), 3);
    EXPECT_EQ(match->engine(0).queuedGarbage(), 4);

    // Each lands once its own board has no clear left.
    play(BoardEngine::ClearDelayMs);
    // The engines are checked first; one more tick then carries the same bottom rows to both
    // clients.
    EXPECT_EQ(bottomRows(match->engine(0), 3), (Picture{"........", "6666....", "..2.3..."}));
    EXPECT_EQ(bottomRows(match->engine(1), 3), (Picture{"........", "666.....", "..2..345"}));
    play(TickMs);
    EXPECT_EQ(bottomRows(models[0].own, 2), bottomRows(match->engine(0), 2));
    EXPECT_EQ(bottomRows(models[0].opponent, 2), bottomRows(match->engine(1), 2));
    EXPECT_EQ(bottomRows(models[1].own, 2), bottomRows(match->engine(1), 2));
    expectNoProblems();
}

TEST_F(VersusMatchTest, PairsStayWholeAndNewThroughLongRandomMatches) {
    // Each seed gets a fresh match, fresh models and empty links, so nothing from one seed carries
    // into the next.
    for (std::uint32_t seed : {3u, 19u, 2024u}) {
        SCOPED_TRACE(seed);
        links[0]->sent.clear();
        links[1]->sent.clear();
        models[0] = VersusClientModel();
        models[1] = VersusClientModel();
        results.clear();
        create(seed);
        match->start();
        deliver();
        std::mt19937 random(seed);
        auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
        // At most five minutes of game time: 300000 / 50 = 6000 ticks, stopping early if the match
        // ends.
        for (int tick = 0; tick < 5 * 60 * 1000 / TickMs && !match->isFinished(); ++tick) {
            for (int side = 0; side < 2; ++side) {
                const int row = static_cast<int>(random() % 8), column = static_cast<int>(random() % 7);
                if (chance(30)) match->swap(side, row, column, row, column + 1);
                if (chance(10)) match->swap(side, row, column, row + 1, column);
                if (chance(10)) match->moveCursor(side, column, row);
                if (chance(2)) match->raise(side);
            }
            const int pairsBefore = models[0].pairs;
            match->tick(TickMs);
            const bool endedNow = match->isFinished();
            deliver();
            // The tick that ends the match is exempt from the one-pair limit.
            if (!endedNow) {
                ASSERT_LE(models[0].pairs - pairsBefore, 1) << "tick " << tick;
            }
        }
        // What the engines still hold goes out on the next ticks.
        while (!match->isFinished() &&
               (match->engine(0).hasPendingState() || match->engine(1).hasPendingState())) {
            match->tick(0);
            deliver();
        }
        expectNoProblems();
        EXPECT_GT(models[0].pairs, 100);
        // Each rise counted from the shown pairs must match a row the engine has risen, which
        // holds only after every pending state has been delivered.
        EXPECT_EQ(models[0].ownRises, match->engine(0).rowsRisen()) << "one rose per risen row";
        EXPECT_EQ(models[1].ownRises, match->engine(1).rowsRisen());
        EXPECT_EQ(models[0].opponentRises, models[1].ownRises);
        // Both sides end with the same view of side 0's board.
        EXPECT_EQ(models[0].own.stateNumber, models[1].opponent.stateNumber);
        EXPECT_EQ(bottomRows(models[0].own, GSO::Rows), bottomRows(models[1].opponent, GSO::Rows));
        if (match->isFinished()) {
            ASSERT_EQ(results.size(), 1u);
            EXPECT_NE(models[0].won, models[1].won);
        }
    }
}

TEST_F(VersusMatchTest, ToppingOutLosesAfterTheFinalBoardsAndTheOtherWins) {
    match->start();
    play(VersusMatch::StartHoldMs);
    // A cell set at row 19 followed by a raise tops side 0 out at once, as the assert confirms.
    match->engine(0).setCell(19, 4, 2);
    match->raise(0);
    ASSERT_TRUE(match->engine(0).isOver());
    links[0]->sent.clear();
    links[1]->sent.clear();
    match->tick(TickMs);
    // The tick sends both boards' final pair and then the end message: GameOver to the side that
    // topped out, Victory to the other.
    EXPECT_EQ(codesSentTo(0), (std::vector<sf::Int32>{GameStateCode, GameStateCode, GameOverCode}));
    EXPECT_EQ(codesSentTo(1), (std::vector<sf::Int32>{GameStateCode, GameStateCode, VictoryCode}));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].winner, 1);
    EXPECT_EQ(results[0].ending, VersusMatch::Ending::ToppedOut);

    links[0]->sent.clear();
    links[1]->sent.clear();
    // Once the match is finished, a forfeit and a tick send nothing and add no second result.
    match->forfeit(1);
    match->tick(TickMs);
    EXPECT_TRUE(links[0]->sent.empty());
    EXPECT_TRUE(links[1]->sent.empty());
    EXPECT_EQ(results.size(), 1u) << "the match ends once";
}

TEST_F(VersusMatchTest, BothToppingOutInOneTickGoesToTheBetterScoreOrIsADraw) {
    struct Case {
        const char* name;
        bool secondScoresFirst;
        int winner;
        std::vector<sf::Int32> first, second;
    };
    const Case cases[] = {
        {"equal scores", false, VersusMatch::NoWinner, {GameOverCode}, {GameOverCode}},
        {"second scored more", true, 1, {GameOverCode}, {VictoryCode}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        links[0]->sent.clear();
        links[1]->sent.clear();
        results.clear();
        create(5);
        match->start();
        if (c.secondScoresFirst) {
            // The second side gets a scoring swap before the hold ends, so its score is higher
            // when both sides top out.
            layOut(match->engine(1), {"..1.....", "11233..."});
            match->swap(1, 1, 2, 0, 2);
        }
        play(VersusMatch::StartHoldMs);
        for (int side = 0; side < 2; ++side) {
            // Both sides top out from the same tick, so the winner is decided by score alone.
            match->engine(side).setCell(19, 0, 3);
            match->raise(side);
        }
        links[0]->sent.clear();
        links[1]->sent.clear();
        match->tick(TickMs);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].winner, c.winner);
        // Only the last message is compared, because the final pair comes before it.
        EXPECT_EQ(codesSentTo(0).back(), c.first.back());
        EXPECT_EQ(codesSentTo(1).back(), c.second.back());
    }
}

TEST_F(VersusMatchTest, LeavingOrLosingTheConnectionForfeitsToTheOpponent) {
    struct Case {
        const char* name;
        bool dropLink; // the session is gone instead of leaving
    };
    for (const Case& c : {Case{"LeaveGame", false}, Case{"connection gone", true}}) {
        SCOPED_TRACE(c.name);
        // Side 1 gets a fresh link in each case, because the previous case may have reset it.
        links[1] = std::make_shared<VersusTestLink>(2);
        links[0]->sent.clear();
        results.clear();
        create(11);
        match->start();
        play(1000);
        if (c.dropLink) {
            // With the link reset, a tick is needed before side 0 hears its Victory.
            links[1].reset();
            match->tick(TickMs);
        } else {
            match->forfeit(1);
            EXPECT_TRUE(links[1]->sent.empty()) << "whoever leaves hears nothing more";
        }
        // Side 0 gets only Victory, with no final pair before it, unlike a top-out.
        EXPECT_EQ(codesSentTo(0), (std::vector<sf::Int32>{VictoryCode}));
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].winner, 0);
        EXPECT_EQ(results[0].ending, VersusMatch::Ending::Left);

        links[0]->sent.clear();
        // A swap and a tick after the end must send nothing.
        match->swap(0, 0, 0, 0, 1);
        match->tick(HeartbeatMs);
        EXPECT_TRUE(links[0]->sent.empty()) << "nothing after the end";
    }
}

TEST_F(VersusMatchTest, AnAbandonedMatchEndsWithoutAResultOrAMessage) {
    match->start();
    play(500);
    // abandon reports Abandoned with NoWinner and sends nothing to either side; the later forfeit
    // must add no result.
    match->abandon();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].ending, VersusMatch::Ending::Abandoned);
    EXPECT_EQ(results[0].winner, VersusMatch::NoWinner);
    EXPECT_TRUE(links[0]->sent.empty());
    EXPECT_TRUE(links[1]->sent.empty());
    match->forfeit(0);
    EXPECT_EQ(results.size(), 1u);
}
