// The game's own ClientManager against the real server on loopback: the two
// halves of the protocol have to agree, not just each match its own fake.
#include "ScoringSwap.h"
#include "ServerHarness.h"

#include "net/ClientManagerFixture.h"

#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {
int filledCells(const GSO& state) {
    int count = 0;
    for (const auto& row : state.board)
        for (sf::Int32 cell : row) count += cell != 0;
    return count;
}

int occurrences(const std::string& text, const std::string& line) {
    int count = 0;
    for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size())) ++count;
    return count;
}

class ClientManagerLoopback : public ClientManagerTest {
protected:
    void SetUp() override {
        ClientManagerTest::SetUp();
        // Fast, reproducible games: a hundred times real time on a known board.
        settings.tickInterval = std::chrono::milliseconds(1);
        settings.gameMsPerTick = 100;
        settings.fixedGameSeed = 7;
        server = std::make_unique<RunningServer>(settings);
        client->port = server->port();
    }

    void TearDown() override {
        ClientManagerTest::TearDown();
        server.reset();
    }

    void connect() { ASSERT_TRUE(client->connect(sf::IpAddress::LocalHost)); }

    // Runs frames until the condition holds; a lost connection ends the wait as a failure.
    template <typename Condition>
    bool runFramesUntil(Condition done) {
        while (!done()) {
            if (!client->connected) return false;
            client->update();
            sf::sleep(sf::milliseconds(1));
        }
        return true;
    }

    TemporaryFolder folder;
    ServerSettings settings = loopbackSettings(folder.file("accounts.db"));
    std::unique_ptr<RunningServer> server;
};
} // namespace

TEST_F(ClientManagerLoopback, RegistersAndRefusesTheSameNameInOtherLetterCase) {
    connect();
    ASSERT_TRUE(client->registerAccount("Wanderer", "secret1"));
    EXPECT_EQ(client->username, "Wanderer");
    EXPECT_EQ(client->highScore, 0);
    EXPECT_EQ(client->gamesPlayed, 0);
    client->disconnect();

    connect();
    EXPECT_FALSE(client->registerAccount("wANDERER", "another1"));
    EXPECT_TRUE(client->connected);
    // The refusal left the connection usable.
    EXPECT_TRUE(client->registerAccount("Wanderer2", "another1"));
    EXPECT_EQ(client->username, "Wanderer2");
}

TEST_F(ClientManagerLoopback, KeepAliveRoundsRestartTheResponseClockAndNoStateIsLost) {
    // Real time, so the game idles on its heartbeat states while the pings go back and forth.
    settings.gameMsPerTick = 0;
    server = std::make_unique<RunningServer>(settings);
    client->port = server->port();
    connect();
    ASSERT_TRUE(client->registerAccount("pinger", "secret1"));
    client->startSinglePlayer();

    std::vector<sf::Int32> stateNumbers;
    auto collectStates = [&] {
        if (client->newState) {
            client->newState = false;
            stateNumbers.push_back(client->playerOne.stateNumber);
        }
    };
    ConsoleCapture console;
    const std::string answered = "Receive check alive packet";
    for (int round = 1; round <= 5; ++round) {
        sf::sleep(sf::milliseconds(20));
        sf::Clock sinceRequest;
        // One frame with the keep-alive due sends exactly one ping.
        client->keepAliveSeconds = 0;
        client->update();
        collectStates();
        client->keepAliveSeconds = 1000;
        ASSERT_TRUE(runFramesUntil([&] {
            collectStates();
            return occurrences(console.text(), answered) == round;
        })) << "round " << round;
        const float sinceAnswer = client->responseClock.getElapsedTime().asSeconds();
        EXPECT_LT(sinceAnswer, sinceRequest.getElapsedTime().asSeconds()) << "round " << round;
    }
    // A few more heartbeats, then every state must have come through in order.
    const std::size_t seen = stateNumbers.size();
    ASSERT_TRUE(runFramesUntil([&] {
        collectStates();
        return stateNumbers.size() >= seen + 3;
    }));
    ASSERT_FALSE(stateNumbers.empty());
    for (std::size_t i = 1; i < stateNumbers.size(); ++i)
        EXPECT_EQ(stateNumbers[i], stateNumbers[i - 1] + 1) << "state " << i;
    EXPECT_TRUE(client->connected);
    EXPECT_EQ(occurrences(console.text(), answered), 5);
}

TEST_F(ClientManagerLoopback, AGameRunsToGameOverTheHighScoreIsStoredAndDisconnectLogsOut) {
    connect();
    ASSERT_TRUE(client->registerAccount("Raiser", "secret1"));

    // Logged in here, so a second login to the account elsewhere is refused.
    {
        TestClient elsewhere(server->port());
        EXPECT_FALSE(elsewhere.login("raiser", "secret1"));
    }

    client->startSinglePlayer();
    sf::Int32 lastScore = 0;
    sf::Int32 lastStateNumber = 0;
    int states = 0;
    bool swapped = false;
    ASSERT_TRUE(runFramesUntil([&] {
        if (client->newState) {
            client->newState = false;
            ++states;
            const GSO& state = client->playerOne;
            EXPECT_GT(state.stateNumber, lastStateNumber);
            EXPECT_GT(filledCells(state), 0);
            lastStateNumber = state.stateNumber;
            lastScore = state.score;
            // Score once, then push rows until the stack tops out.
            if (!swapped) {
                if (auto cell = findScoringSwap(state)) {
                    client->requestSwap(static_cast<sf::Uint8>(cell->row), static_cast<sf::Uint8>(cell->column),
                                        static_cast<sf::Uint8>(cell->row), static_cast<sf::Uint8>(cell->column + 1));
                    swapped = true;
                }
            } else if (state.score > 0) {
                client->requestRaise();
            }
        }
        return client->gameOver;
    }));
    EXPECT_GT(states, 1);
    EXPECT_GT(lastScore, 0);
    EXPECT_EQ(client->finalScore, lastScore);
    EXPECT_FALSE(client->won);

    ASSERT_TRUE(runFramesUntil([&] { return client->spareStat == 1; }));
    EXPECT_EQ(client->highScore, lastScore);

    client->disconnect();
    EXPECT_FALSE(client->connected);

    // A fresh connection gets in: the server let go of the account on the disconnect.
    connect();
    EXPECT_FALSE(client->login("Raiser", "wrong-password"));
    EXPECT_TRUE(client->connected);
    client->highScore = 0;
    client->spareStat = 0;
    ASSERT_TRUE(client->login("raiser", "secret1"));
    EXPECT_EQ(client->username, "Raiser");
    EXPECT_EQ(client->highScore, lastScore);
    EXPECT_EQ(client->spareStat, 1);
}
