#include "ServerHarness.h"
#include "VersusBot.h"

#include "net/ClientManagerFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

// The game's own network client against the real server, with a raw-socket bot
// as its opponent. The client is a process-wide singleton, so a second real
// client would need a second process; the bot checks the other side instead.
using VersusClientManager = ClientManagerTest;

namespace {

// What the versus screen does with the client each frame: take a pair over
// only when both state numbers changed, and answer it with a move.
struct VersusScreenStandIn {
    explicit VersusScreenStandIn(ClientManager* client) : client(client) {}

    void frame() {
        client->update();
        if (!client->newState || client->playerOne.stateNumber == own.stateNumber ||
            client->playerTwo.stateNumber == opponent.stateNumber)
            return;
        own = client->playerOne;
        opponent = client->playerTwo;
        client->newState = false;
        ++pairsTaken;
        if (random() % 100 < 30) {
            const auto row = static_cast<sf::Int32>(random() % 8), column = static_cast<sf::Int32>(random() % 7);
            client->sendCursor(column, row);
            client->requestSwap(static_cast<sf::Uint8>(row), static_cast<sf::Uint8>(column),
                                static_cast<sf::Uint8>(row), static_cast<sf::Uint8>(column + 1));
        }
        if (random() % 100 < 15) client->requestRaise();
    }

    ClientManager* client;
    GSO own, opponent;
    int pairsTaken = 0;
    std::mt19937 random{5};
};

} // namespace

TEST_F(VersusClientManager, PlaysAWholeMatchAgainstABotFromTheQueueToTheNewStatistics) {
    TemporaryFolder folder;
    ServerSettings settings = loopbackSettings(folder.file("versus.db"));
    settings.gameMsPerTick = 150;
    RunningServer server(settings);
    client->port = server.port();
    ASSERT_TRUE(client->connect(sf::IpAddress::LocalHost));
    ASSERT_TRUE(client->registerAccount("gamer", "secret1"));

    VersusBot bot(server.port(), "botty");
    ASSERT_TRUE(bot.registered);
    bot.client.send(protocol::joinQueue());
    ASSERT_TRUE(bot.pong()) << "the bot waits in the queue first";
    bool botFinished = false;
    std::thread opponent([&] {
        botFinished = bot.playRandomly(9, 15) && bot.readUntil([&] { return bot.model.stats.has_value(); });
    });

    client->joinQueue();
    VersusScreenStandIn screen(client);
    while (client->connected && !client->gameOver) {
        screen.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The statistics come after the end, once both accounts are stored.
    while (client->connected && client->gamesPlayed == 0) {
        client->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    opponent.join();

    ASSERT_TRUE(client->connected);
    EXPECT_TRUE(client->versusMode);
    EXPECT_EQ(client->opponentName, "botty");
    EXPECT_GT(screen.pairsTaken, 20);
    EXPECT_EQ(client->gamesPlayed, 1);
    EXPECT_EQ(client->gamesWon, client->won ? 1 : 0);
    EXPECT_EQ(client->username, "gamer");

    ASSERT_TRUE(botFinished);
    EXPECT_TRUE(bot.model.problems().empty()) << ::testing::PrintToString(bot.model.problems());
    EXPECT_EQ(bot.model.opponentName, "gamer");
    EXPECT_EQ(bot.model.stats->gamesPlayed, 1);
    EXPECT_EQ(bot.model.stats->gamesWon, bot.model.won ? 1 : 0);
    // A draw (both topped out in one tick with equal scores) is won by nobody.
    if (client->won || bot.model.won) {
        EXPECT_NE(client->won, bot.model.won);
    }
    client->disconnect();
}
