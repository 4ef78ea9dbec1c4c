/*
 * Tests versus play on a RunningServer over loopback, with VersusBot instances as the players;
 * each bot's VersusClientModel must record no problems. The fixture speeds up game time, fixes the
 * seed and keeps the database in a temporary folder. storedStats opens that database directly with
 * AccountStore once a server has stopped. The tests cover the queue's pairing rules, every way a
 * match can end and its effect on both accounts, and two bots playing a whole random match on
 * separate threads.
 */
#include "AccountStore.h"
#include "ServerHarness.h"
#include "VersusBot.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

class VersusLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        // Five times real speed: the start hold and rises pass quickly.
        settings.gameMsPerTick = 250;
        // With a fixed seed, both boards start the same way on every run.
        settings.fixedGameSeed = 99;
    }

    // Only sends JoinQueue. Callers use pong or readUntil to learn that the server has handled it.
    static void join(VersusBot& bot) { bot.client.send(protocol::joinQueue()); }

    static void expectClean(const VersusBot& bot) {
        EXPECT_TRUE(bot.model.problems().empty())
            << bot.name << ": " << ::testing::PrintToString(bot.model.problems());
    }

    AccountStats storedStats(const std::string& name) {
        // Opens the database file directly; the tests call this only after server.stop().
        AccountStore store(settings.databasePath);
        auto account = store.find(name);
        EXPECT_TRUE(account) << name;
        // A missing account fails the expectation and gives default stats.
        return account ? account->stats : AccountStats{};
    }

    TemporaryFolder folder;
    ServerSettings settings = loopbackSettings(folder.file("versus.db"));
};

} // namespace

TEST_F(VersusLoopback, QueueRules) {
    RunningServer server(settings);
    TestClient anonymous(server.port());
    // The CheckAlive reply coming back first shows that the join drew no answer.
    anonymous.send(protocol::joinQueue());
    anonymous.send(protocol::checkAlive());
    EXPECT_TRUE(protocol::isBareMessage(anonymous.receiveMessage(), MessageType::CheckAlive))
        << "a client that is not logged in cannot queue";

    VersusBot ann(server.port(), "annie"), bob(server.port(), "bobby"), cid(server.port(), "cider"),
        dee(server.port(), "deedee"), eve(server.port(), "evelyn"), gus(server.port(), "gusgus");
    for (const VersusBot* bot : {&ann, &bob, &cid, &dee, &eve, &gus}) ASSERT_TRUE(bot->registered) << bot->name;
    TestClient soloPlayer(server.port());
    ASSERT_TRUE(soloPlayer.registerAccount("soloist", "secret1"));

    // A second join changes nothing; the next player is paired with the first.
    join(ann);
    join(ann);
    // pong returns once the keep-alive is answered, so both joins were handled and no match had
    // started.
    ASSERT_TRUE(ann.pong());
    EXPECT_FALSE(ann.model.foundGame);
    join(bob);
    // Each side waits for its own FoundGame. The model checks that OpponentName came before it.
    ASSERT_TRUE(bob.readUntil([&] { return bob.model.foundGame; }));
    ASSERT_TRUE(ann.readUntil([&] { return ann.model.foundGame; }));
    EXPECT_EQ(ann.model.opponentName, "bobby");
    EXPECT_EQ(bob.model.opponentName, "annie");

    // A third player waits; neither a player in a match nor one in a
    // single-player game joins it.
    join(cid);
    ASSERT_TRUE(cid.pong());
    // ann is in a match and joins again. A second FoundGame would be recorded as a problem and
    // fail expectClean at the end.
    join(ann);
    ASSERT_TRUE(ann.pong());
    soloPlayer.send(protocol::startSinglePlayer());
    // soloPlayer is in a single-player game, so its join must not pair it with cid.
    soloPlayer.send(protocol::joinQueue());
    ASSERT_TRUE(soloPlayer.pingPong());
    ASSERT_TRUE(cid.pong());
    EXPECT_FALSE(cid.model.foundGame);

    // Whoever leaves the queue or disconnects from it is not paired.
    cid.client.send(protocol::leaveQueue());
    ASSERT_TRUE(cid.pong());
    join(dee);
    ASSERT_TRUE(dee.pong());
    EXPECT_FALSE(dee.model.foundGame);
    // dee disconnects while queued. closedByServer confirms the socket was closed before eve
    // joins.
    dee.client.send(protocol::disconnect());
    EXPECT_TRUE(dee.client.closedByServer());
    join(eve);
    ASSERT_TRUE(eve.pong());
    EXPECT_FALSE(eve.model.foundGame);

    // gus must be paired with eve, not with cid, who left the queue, or with dee, who
    // disconnected.
    join(gus);
    ASSERT_TRUE(gus.readUntil([&] { return gus.model.foundGame; }));
    ASSERT_TRUE(eve.readUntil([&] { return eve.model.foundGame; }));
    EXPECT_EQ(eve.model.opponentName, "gusgus");
    ASSERT_TRUE(cid.pong());
    EXPECT_FALSE(cid.model.foundGame);

    ASSERT_TRUE(ann.pong());
    ASSERT_TRUE(bob.pong());
    // dee is left out because its connection is closed.
    for (const VersusBot* bot : {&ann, &bob, &cid, &eve, &gus}) expectClean(*bot);
}

TEST_F(VersusLoopback, EveryEndingCountsForBothAccountsAndBothCanQueueAgain) {
    // Five ways the loser's side can end a match; each case runs on its own server and database.
    enum class Ending { ToppedOut, LeaveGame, DisconnectMessage, SocketClosed, Silent };
    struct Case {
        const char* name;
        Ending ending;
    };
    const Case cases[] = {{"top-out", Ending::ToppedOut},
                          {"LeaveGame", Ending::LeaveGame},
                          {"Disconnect", Ending::DisconnectMessage},
                          {"socket closed", Ending::SocketClosed},
                          {"silent connection", Ending::Silent}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder caseFolder;
        settings.databasePath = caseFolder.file("versus.db").string();
        // The server drops a connection silent this long; everyone else talks.
        settings.idleTimeout = std::chrono::milliseconds(c.ending == Ending::Silent ? 1500 : 30000);
        RunningServer server(settings);
        VersusBot winner(server.port(), "winner");
        // The loser lives on the heap so the SocketClosed case can destroy it mid-match, which
        // closes its socket.
        auto loser = std::make_unique<VersusBot>(server.port(), "loser");
        ASSERT_TRUE(winner.registered && loser->registered);
        join(winner);
        join(*loser);
        // Seeing two pairs means the match is running before the loser's ending is triggered.
        ASSERT_TRUE(loser->readUntil([&] { return loser->model.pairs >= 2; }));

        switch (c.ending) {
        case Ending::ToppedOut:
            // Raising on every pair tops out long before the other board.
            ASSERT_TRUE(loser->readUntil([&] { return loser->model.ended; },
                                         [&] { loser->client.send(protocol::raise()); }));
            EXPECT_FALSE(loser->model.won);
            break;
        case Ending::LeaveGame:
            loser->client.send(protocol::leaveGame());
            break;
        case Ending::DisconnectMessage:
            loser->client.send(protocol::disconnect());
            break;
        case Ending::SocketClosed:
            loser.reset();
            break;
        // Nothing is sent; the loser simply goes quiet until the idle timeout closes it.
        case Ending::Silent:
            break;
        }
        int pairsSeen = 0;
        ASSERT_TRUE(winner.readUntil([&] { return winner.model.ended; },
                                     [&] {
                                         // Every fourth pair the winner sends a keep-alive, so in
                                         // the Silent case only the loser goes quiet.
                                         if (++pairsSeen % 4 == 0) winner.client.send(protocol::checkAlive());
                                     }));
        EXPECT_TRUE(winner.model.won);
        // Statistics follow the end message, so reading goes on until they arrive.
        ASSERT_TRUE(winner.readUntil([&] { return winner.model.stats.has_value(); }));
        EXPECT_EQ(winner.model.stats->gamesPlayed, 1);
        EXPECT_EQ(winner.model.stats->gamesWon, 1);
        expectClean(winner);

        // Only top-out and LeaveGame leave the loser's connection open; the other three endings
        // close it.
        const bool loserConnected = c.ending == Ending::ToppedOut || c.ending == Ending::LeaveGame;
        if (loserConnected) {
            ASSERT_TRUE(loser->readUntil([&] { return loser->model.stats.has_value(); }));
            EXPECT_EQ(loser->model.stats->gamesPlayed, 1);
            EXPECT_EQ(loser->model.stats->gamesWon, 0);
            EXPECT_EQ(loser->model.ended, c.ending == Ending::ToppedOut) << "GameOver only for topping out";
            expectClean(*loser);
        } else if (loser) {
            // For DisconnectMessage and Silent, reading must stop at a closed connection with no
            // end message. For SocketClosed, loser is null and is skipped.
            EXPECT_FALSE(loser->readUntil([] { return false; })) << "the server closed the connection";
            EXPECT_FALSE(loser->model.ended);
        }

        // Straight back into the queue, with the old opponent or a newcomer.
        winner.forgetMatch();
        join(winner);
        std::unique_ptr<VersusBot> newcomer;
        // When the loser's connection is gone, a newcomer takes its place so the winner still has
        // someone to be paired with.
        VersusBot* next = loser.get();
        if (loserConnected) {
            loser->forgetMatch();
        } else {
            newcomer = std::make_unique<VersusBot>(server.port(), "newcomer");
            next = newcomer.get();
        }
        join(*next);
        ASSERT_TRUE(next->readUntil([&] { return next->model.foundGame; }));
        ASSERT_TRUE(winner.readUntil([&] { return winner.model.foundGame; }));
        EXPECT_EQ(winner.model.opponentName, next->name);

        // The rematch has only just started when the server stops, and the stored counts must
        // still show exactly one game for each account.
        server.stop();
        const AccountStats winnerStats = storedStats("winner");
        const AccountStats loserStats = storedStats("loser");
        EXPECT_EQ(winnerStats.gamesPlayed, 1);
        EXPECT_EQ(winnerStats.gamesWon, 1);
        EXPECT_EQ(loserStats.gamesPlayed, 1) << "a forfeit counts as a game lost";
        EXPECT_EQ(loserStats.gamesWon, 0);
    }
}

TEST_F(VersusLoopback, TwoBotsPlayAWholeMatchFromTheQueueToTheirNewStatistics) {
    settings.gameMsPerTick = 150;
    RunningServer server(settings);
    VersusBot alpha(server.port(), "alpha"), bravo(server.port(), "bravo");
    ASSERT_TRUE(alpha.registered && bravo.registered);
    bool finished[2] = {false, false};
    // Each thread joins and plays with its own seed. done is true only if the match ended and the
    // statistics then arrived.
    auto play = [](VersusBot& bot, std::uint32_t seed, bool& done) {
        join(bot);
        done = bot.playRandomly(seed, 15) && bot.readUntil([&] { return bot.model.stats.has_value(); });
    };
    // std::thread copies its arguments, so std::ref passes the bot and the flag by reference.
    std::thread first(play, std::ref(alpha), 1u, std::ref(finished[0]));
    std::thread second(play, std::ref(bravo), 2u, std::ref(finished[1]));
    first.join();
    second.join();
    ASSERT_TRUE(finished[0] && finished[1]);

    for (const VersusBot* bot : {&alpha, &bravo}) {
        SCOPED_TRACE(bot->name);
        expectClean(*bot);
        EXPECT_TRUE(bot->model.ended);
        EXPECT_GT(bot->model.pairsShown, 20);
        EXPECT_EQ(bot->model.stats->username, bot->name);
        EXPECT_EQ(bot->model.stats->gamesPlayed, 1);
        EXPECT_EQ(bot->model.stats->gamesWon, bot->model.won ? 1 : 0);
    }
    EXPECT_EQ(alpha.model.opponentName, "bravo");
    EXPECT_EQ(bravo.model.opponentName, "alpha");
    // Both top out within one tick only with equal scores: a draw, which neither wins.
    if (alpha.model.won || bravo.model.won) {
        EXPECT_NE(alpha.model.won, bravo.model.won);
    }
    // Each saw the other's last board as its own.
    EXPECT_EQ(alpha.model.own.stateNumber, bravo.model.opponent.stateNumber);
    EXPECT_EQ(alpha.model.opponent.score, bravo.model.own.score);
}
