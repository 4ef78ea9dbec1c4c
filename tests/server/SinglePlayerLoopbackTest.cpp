/*
 * Runs single-player games end to end on a RunningServer over loopback, with a TestClient speaking
 * the protocol on a real socket. fastGames sets a 1 ms tick interval, 100 game ms per tick and a
 * fixed board seed, so games finish quickly and findScoringSwap can find a scoring move. The tests
 * follow one played game to its stored high score. They also check the stats after leaving or
 * disconnecting, the requests that must be ignored before login, and a server stopped while a game
 * runs.
 */
#include "ScoringSwap.h"
#include "ServerHarness.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
// Games run a hundred times faster than real time, on a known board.
ServerSettings fastGames(const std::filesystem::path& database) {
    ServerSettings settings = loopbackSettings(database);
    settings.tickInterval = std::chrono::milliseconds(1);
    settings.gameMsPerTick = 100;
    settings.fixedGameSeed = 7;
    return settings;
}

AccountStats readStatsUpdate(const sf::Packet& packet) {
    // Decodes a copy, so the caller's packet stays unread. Both the code and the stats must
    // decode, and the code must be StatsUpdate.
    sf::Packet copy = packet;
    sf::Int32 code = -1;
    AccountStats stats;
    EXPECT_TRUE(copy >> code >> stats);
    EXPECT_EQ(code, static_cast<sf::Int32>(MessageType::StatsUpdate));
    return stats;
}

class SinglePlayerLoopback : public ::testing::Test {
protected:
    TemporaryFolder folder;
    ServerSettings settings = fastGames(folder.file("games.db"));
    RunningServer server{settings};
};
} // namespace

TEST_F(SinglePlayerLoopback, APlayedGameEndsInGameOverAndItsScoreBecomesTheStoredHighScore) {
    TestClient client(server.port());
    ASSERT_TRUE(client.registerAccount("scorer", "secret1"));
    client.send(protocol::startSinglePlayer());

    sf::Int32 lastScore = 0;
    sf::Int32 lastStateNumber = 0;
    int states = 0;
    // Reads until GameOver. Every other message must be a GameState whose state number is higher
    // than the last one.
    for (;;) {
        sf::Packet packet = client.receiveMessage();
        const sf::Int32 code = messageCode(packet);
        if (code == static_cast<sf::Int32>(MessageType::GameOver)) break;
        ASSERT_EQ(code, static_cast<sf::Int32>(MessageType::GameState));
        // The code comes first in the packet; reading it into skipped puts the GSO at the read
        // position.
        sf::Int32 skipped;
        GSO state;
        ASSERT_TRUE(packet >> skipped >> state);
        EXPECT_GT(state.stateNumber, lastStateNumber);
        lastStateNumber = state.stateNumber;
        lastScore = state.score;
        ++states;
        // Score first, then push rows until the stack tops out.
        if (state.score == 0) {
            // The swap is with the cell to the right. When no scoring swap is found, nothing is
            // sent and the loop waits for the next state.
            if (auto cell = findScoringSwap(state))
                client.send(protocol::swap(cell->row, cell->column, cell->row, cell->column + 1));
        } else {
            client.send(protocol::raise());
        }
    }
    EXPECT_GT(states, 1);
    EXPECT_GT(lastScore, 0);

    // StatsUpdate follows GameOver. The high score equals the last state's score, spareStat is 1
    // here, and it is expected to be 2 after the next game.
    AccountStats stats = readStatsUpdate(client.receiveMessage());
    EXPECT_EQ(stats.highScore, lastScore);
    EXPECT_EQ(stats.spareStat, 1);
    EXPECT_EQ(stats.username, "scorer");

    // A later, lower game leaves the best score alone; leaving sends no GameOver.
    client.send(protocol::startSinglePlayer());
    client.send(protocol::leaveGame());
    sf::Packet packet;
    // Skips any GameStates sent before the leave was handled; the first other message is read as
    // the StatsUpdate.
    while (client.receive(packet) && messageCode(packet) == static_cast<sf::Int32>(MessageType::GameState)) {
    }
    stats = readStatsUpdate(packet);
    EXPECT_EQ(stats.highScore, lastScore);
    EXPECT_EQ(stats.spareStat, 2);

    // The second client logs in after the first is closed, so the stats it reads come from the
    // database and not from a live session.
    TestClient other(server.port());
    AccountStats stored;
    client.send(protocol::disconnect());
    EXPECT_TRUE(client.closedByServer());
    ASSERT_TRUE(other.login("scorer", "secret1", &stored));
    EXPECT_EQ(stored.highScore, lastScore);
}

TEST_F(SinglePlayerLoopback, ADisconnectEndsTheGameAndStillCountsIt) {
    {
        TestClient client(server.port());
        ASSERT_TRUE(client.registerAccount("leaver", "secret1"));
        client.send(protocol::startSinglePlayer());
        // Waits for the first GameState so the game is known to be running before the disconnect.
        EXPECT_EQ(messageCode(client.receiveMessage()), static_cast<sf::Int32>(MessageType::GameState));
        client.send(protocol::disconnect());
        EXPECT_TRUE(client.closedByServer());
    }
    // The result is queued before the login on the same worker, so the login sees it.
    TestClient again(server.port());
    AccountStats stats;
    ASSERT_TRUE(again.login("leaver", "secret1", &stats));
    // The abandoned game still counts: spareStat becomes 1.
    EXPECT_EQ(stats.spareStat, 1);
}

// None of the messages below may get a reply before login, so the answer to the final CheckAlive
// must be the first message back.
TEST_F(SinglePlayerLoopback, GameRequestsBeforeLoginAndQueueRequestsAreIgnored) {
    TestClient client(server.port());
    client.send(protocol::startSinglePlayer());
    client.send(protocol::raise());
    client.send(protocol::swap(0, 0, 0, 1));
    client.send(protocol::joinQueue());
    client.send(protocol::leaveQueue());
    client.send(protocol::cursorMove(3, 4));
    client.send(protocol::leaveGame());
    // The answer to the keep-alive is the first thing to come back.
    client.send(protocol::checkAlive());
    EXPECT_TRUE(protocol::isBareMessage(client.receiveMessage(), MessageType::CheckAlive));
}

TEST_F(SinglePlayerLoopback, StoppingTheServerEndsRunningGamesAndKeepsTheirResults) {
    // At real speed the game cannot top out before the stop.
    settings.gameMsPerTick = 0;
    RunningServer realTime(settings);
    TestClient client(realTime.port());
    ASSERT_TRUE(client.registerAccount("stayer", "secret1"));
    client.send(protocol::startSinglePlayer());
    EXPECT_EQ(messageCode(client.receiveMessage()), static_cast<sf::Int32>(MessageType::GameState));
    // The server stops while the game runs. All remaining messages are drained, and none may be
    // GameOver.
    realTime.stop();
    sf::Packet packet;
    while (client.receive(packet))
        EXPECT_NE(messageCode(packet), static_cast<sf::Int32>(MessageType::GameOver));

    // A new server with the same settings opens the same database file, so the login shows the
    // interrupted game was counted.
    RunningServer restarted(settings);
    TestClient again(restarted.port());
    AccountStats stats;
    ASSERT_TRUE(again.login("stayer", "secret1", &stats));
    EXPECT_EQ(stats.spareStat, 1);
}
