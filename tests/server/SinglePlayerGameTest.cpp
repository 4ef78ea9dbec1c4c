/*
 * Drives SinglePlayerGame directly with raise, tick and leave, with a RecordingPlayer as its link.
 * RecordingPlayer decodes each packet the way a client would. It keeps each GameState payload in
 * states and the order of GameState and GameOver messages in sent. The fixture's end callback
 * appends every (score, how) to endings, so tests can check that the game reports its end exactly
 * once and with the right score.
 */
#include "SinglePlayerGame.h"

#include "net/Protocol.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {
// Records what the game sends, as the client would read it.
class RecordingPlayer : public PlayerLink {
public:
    void send(const sf::Packet& packet) override {
        // Reading moves a packet's read position and the parameter is const, so decoding works on
        // a copy.
        sf::Packet copy = packet;
        sf::Int32 code = -1;
        copy >> code;
        // Any message that is not a GameState must be a bare GameOver, a code with nothing after
        // it; anything else fails with its code printed.
        if (code == static_cast<sf::Int32>(MessageType::GameState)) {
            GSO state;
            copy >> state;
            // A GameState must hold exactly one GSO, with no bytes left over after it.
            EXPECT_TRUE(copy.endOfPacket());
            states.push_back(state);
            sent.push_back(MessageType::GameState);
        } else {
            EXPECT_TRUE(protocol::isBareMessage(packet, MessageType::GameOver)) << code;
            sent.push_back(MessageType::GameOver);
        }
    }
    // Answers true for every id.
    bool isLoggedInAs(std::int64_t) const override { return true; }

    std::vector<GSO> states;
    std::vector<MessageType> sent;
};

struct Ending {
    sf::Int32 score;
    SinglePlayerGame::Ending how;
};

class SinglePlayerGameTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingPlayer> player = std::make_shared<RecordingPlayer>();
    std::vector<Ending> endings;
    // Each end is recorded with its score and kind, so the tests can see how many times the
    // callback fired.
    SinglePlayerGame game{1234, 250, player, [this](sf::Int32 score, SinglePlayerGame::Ending how) {
                              endings.push_back({score, how});
                          }};

    // Raises (and lets time pass) until the stack tops out.
    void playToTopOut() {
        // The cap of 1000 rounds makes a game that never tops out fail the assert instead of
        // hanging. Each round raises once and passes 50 ms.
        for (int i = 0; i < 1000 && !game.isFinished(); ++i) {
            game.raise();
            game.tick(50);
        }
        ASSERT_TRUE(game.isFinished());
    }
};
} // namespace

TEST_F(SinglePlayerGameTest, TheFirstBoardIsSentAtOnce) {
    ASSERT_EQ(player->states.size(), 1u);
    EXPECT_EQ(player->states[0].stateNumber, 1);
    int blocks = 0;
    // Counts the non-zero cells. The first state goes out during construction, before any tick,
    // and must already show blocks.
    for (const auto& row : player->states[0].board)
        for (sf::Int32 value : row) blocks += value != 0;
    EXPECT_GT(blocks, 0);
}

TEST_F(SinglePlayerGameTest, AtMostOneStatePerTickAndOneAtLeastEveryHeartbeat) {
    std::vector<int> ticksWithState;
    // 200 ticks of 50 ms is 10 s of game time. The first five ticks each queue two raises, so more
    // states are ready than the one-per-tick limit lets out.
    for (int tick = 1; tick <= 200; ++tick) {
        const std::size_t before = player->states.size();
        if (tick <= 5) {
            // Rises queue up faster than the ticks let them out.
            game.raise();
            game.raise();
        }
        game.tick(50);
        ASSERT_LE(player->states.size(), before + 1) << "tick " << tick;
        if (player->states.size() > before) ticksWithState.push_back(tick);
        if (game.isFinished()) break;
    }
    // Gaps are counted in ticks, and 5 ticks × 50 ms = 250 ms. States at ticks 3 and 9 (a gap of
    // 6) would fail.
    for (std::size_t i = 1; i < ticksWithState.size(); ++i)
        EXPECT_LE(ticksWithState[i] - ticksWithState[i - 1], 5) << "silent for more than 250 ms";
    for (std::size_t i = 1; i < player->states.size(); ++i)
        EXPECT_GT(player->states[i].stateNumber, player->states[i - 1].stateNumber);
}

TEST_F(SinglePlayerGameTest, EveryAcceptedRaiseShowsUpAsExactlyOneRisenState) {
    int accepted = 0;
    for (int i = 0; i < 4; ++i) {
        // Two raises in one tick must still give two states with `rose`.
        accepted += game.raise() ? 1 : 0;
        accepted += game.raise() ? 1 : 0;
        game.tick(50);
    }
    // 40 more ticks (2 s) let the queued rises drain into states before they are counted.
    for (int i = 0; i < 40; ++i) game.tick(50);
    int risen = 0;
    for (const GSO& state : player->states) risen += state.rose ? 1 : 0;
    EXPECT_GT(accepted, 0);
    // A raise that returned false must add no rose state, and each accepted raise must add exactly
    // one.
    EXPECT_EQ(risen, accepted);
}

TEST_F(SinglePlayerGameTest, TopOutSendsTheLastStateThenGameOverAndReportsTheScoreOnce) {
    playToTopOut();
    ASSERT_GE(player->sent.size(), 2u);
    EXPECT_EQ(player->sent.back(), MessageType::GameOver);
    EXPECT_EQ(std::count(player->sent.begin(), player->sent.end(), MessageType::GameOver), 1);
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_EQ(endings[0].how, SinglePlayerGame::Ending::ToppedOut);
    // The reported score equals the score in the last state, so the final board went out before
    // GameOver.
    EXPECT_EQ(endings[0].score, player->states.back().score);

    // Once the game is finished, tick, raise and leave must send nothing and must not report a
    // second end.
    const std::size_t sentBefore = player->sent.size();
    game.tick(1000);
    game.raise();
    game.leave();
    EXPECT_EQ(player->sent.size(), sentBefore);
    EXPECT_EQ(endings.size(), 1u);
}

TEST_F(SinglePlayerGameTest, LeavingEndsTheGameWithoutGameOver) {
    game.tick(50);
    game.leave();
    // A long tick after leave must neither report the end again nor send GameOver.
    game.tick(1000);
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_EQ(endings[0].how, SinglePlayerGame::Ending::Left);
    EXPECT_EQ(std::count(player->sent.begin(), player->sent.end(), MessageType::GameOver), 0);
}

TEST_F(SinglePlayerGameTest, AGameWhosePlayerIsGoneStillFinishes) {
    // Drops the fixture's reference to the player. The game must still play on to a top-out and
    // report its end once.
    player.reset();
    playToTopOut();
    ASSERT_EQ(endings.size(), 1u);
}
