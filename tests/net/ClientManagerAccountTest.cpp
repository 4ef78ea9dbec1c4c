/*
 * Drives the client's login and registration against a scripted local server and checks what it
 * stores, prints and sends. Both request kinds share each test through small helpers: linesOf
 * gives the console lines a request prints, ask sends it, and answerAccountsWith builds a script
 * that replies only to account requests. Each loop pass calls SetUp again so the single client
 * starts from the fixture's reset state for the second kind.
 */
#include "net/ClientManagerFixture.h"

namespace {
enum class Request { Login, Register };

struct RequestLines {
    const char* sent;
    const char* received;
};

// The two requests print differently worded send lines, so each pair is spelled out rather than
// built from one pattern.
RequestLines linesOf(Request request) {
    return request == Request::Login ? RequestLines{"Send login packet", "Receive login packet"}
                                     : RequestLines{"Sending register packet", "Receive register packet"};
}

bool ask(ClientManager* client, Request request, const std::string& name, const std::string& password) {
    return request == Request::Login ? client->login(name, password)
                                     : client->registerAccount(name, password);
}

// Answers every account request with the given reply; stays silent otherwise.
ScriptedServer::Script answerAccountsWith(std::vector<sf::Packet> reply) {
    // The reply is copied into the lambda, so every account request gets the same reply; messages
    // that fail to parse or have another type get an empty one.
    return [reply](const sf::Packet& message) {
        auto request = protocol::readClientMessage(message);
        bool isAccountRequest =
            request && (request->type == MessageType::Login || request->type == MessageType::Register);
        return isAccountRequest ? reply : std::vector<sf::Packet>{};
    };
}

// Both checks are needed: the flag can be false while a finished thread is still joinable.
bool loadingThreadStopped() {
    Game* game = Game::getInstance();
    return !game->loading && !game->loadingThread.joinable();
}
} // namespace

using ClientAccount = ClientManagerTest;

TEST_F(ClientAccount, AcceptedRequestsTakeTheWholeRecordIncludingTheName) {
    for (Request request : {Request::Login, Request::Register}) {
        SCOPED_TRACE(linesOf(request).sent);
        // gtest has already run SetUp once; running it again resets the singleton client,
        // disconnecting any earlier connection, before each request kind.
        SetUp();
        // The record holds name, high score, games played, games won and spare stat in that order,
        // as the assertions below read them back.
        ScriptedServer server(answerAccountsWith({protocol::accountAccepted({"alice", 3200, 10, 4, 7})}));
        connectTo(server);
        ConsoleCapture console;

        EXPECT_TRUE(ask(client, request, "alice", "secret"));
        EXPECT_EQ(client->username, "alice");
        EXPECT_EQ(client->highScore, 3200);
        EXPECT_EQ(client->gamesPlayed, 10);
        EXPECT_EQ(client->gamesWon, 4);
        EXPECT_EQ(client->spareStat, 7);
        EXPECT_TRUE(client->connected);
        EXPECT_TRUE(loadingThreadStopped());
        EXPECT_TRUE(console.hasLine(linesOf(request).sent));
        EXPECT_TRUE(console.hasLine(linesOf(request).received));
        client->disconnect();
    }
}

TEST_F(ClientAccount, TheRequestCarriesTheNameAsALengthAndItsBytes) {
    ScriptedServer server(answerAccountsWith({protocol::accountRefused()}));
    connectTo(server);
    client->login("alice", "pass1");

    auto frames = server.waitForFrames(1);
    ASSERT_GE(frames.size(), 1u);
    // The length counts what follows it: a 4-byte code, then each string as a 4-byte length and
    // its bytes, so 4 + (4 + 5) + (4 + 5) = 22.
    const ScriptedServer::Bytes expected{0,   0,   0,   22,  // SFML's length
                                         0,   0,   0,   0,   // Login
                                         0,   0,   0,   5,   'a', 'l', 'i', 'c', 'e',
                                         0,   0,   0,   5,   'p', 'a', 's', 's', '1'};
    EXPECT_EQ(frames[0], expected);
}

TEST_F(ClientAccount, StatisticsArriveInWireOrder) {
    // true, "alice", then gamesPlayed 10, gamesWon 4, spareStat 7, highScore 3200.
    ScriptedServer::Bytes reply{1, 0, 0, 0, 5, 'a', 'l', 'i', 'c', 'e', 0, 0, 0, 10, 0, 0,   0,
                                4, 0, 0, 0, 7, 0,   0,   0x0c, 0x80};
    ScriptedServer server(answerAccountsWith({ScriptedServer::packetOf(reply)}));
    connectTo(server);
    ASSERT_TRUE(client->login("alice", "secret"));
    EXPECT_EQ(client->gamesPlayed, 10);
    EXPECT_EQ(client->gamesWon, 4);
    EXPECT_EQ(client->spareStat, 7);
    EXPECT_EQ(client->highScore, 3200);
}

TEST_F(ClientAccount, RefusalKeepsStatsAndConnectionSoTheLoginCanBeRetried) {
    for (Request request : {Request::Login, Request::Register}) {
        SCOPED_TRACE(linesOf(request).sent);
        SetUp();
        client->username = "bob";
        client->highScore = 77;
        bool refuseNext = true;
        // refuseNext is captured by reference, so the first account request is refused and every
        // later one accepted as carol, over the same connection.
        ScriptedServer server([&refuseNext](const sf::Packet&) {
            std::vector<sf::Packet> reply{refuseNext ? protocol::accountRefused()
                                                     : protocol::accountAccepted({"carol", 1, 2, 3, 4})};
            refuseNext = false;
            return reply;
        });
        connectTo(server);

        EXPECT_FALSE(ask(client, request, "carol", "wrong"));
        EXPECT_EQ(client->username, "bob");
        EXPECT_EQ(client->highScore, 77);
        EXPECT_TRUE(client->connected);
        EXPECT_TRUE(loadingThreadStopped());

        EXPECT_TRUE(ask(client, request, "carol", "right"));
        EXPECT_EQ(client->username, "carol");
        client->disconnect();
    }
}

// After a refused login the connection lives on with its keep-alive; the
// answer to one sent just before the next request is not the account reply.
TEST_F(ClientAccount, AKeepAliveAnswerWhileWaitingIsNotTheReply) {
    for (Request request : {Request::Login, Request::Register}) {
        SCOPED_TRACE(linesOf(request).sent);
        SetUp();
        ScriptedServer server(
            answerAccountsWith({protocol::checkAlive(), protocol::accountAccepted({"dave", 5, 6, 7, 8})}));
        connectTo(server);
        EXPECT_TRUE(ask(client, request, "dave", "secret"));
        EXPECT_EQ(client->username, "dave");
        EXPECT_EQ(client->highScore, 5);
        client->disconnect();
    }
}

TEST_F(ClientAccount, ASilentServerEndsTheWaitDisconnected) {
    for (Request request : {Request::Login, Request::Register}) {
        SCOPED_TRACE(linesOf(request).sent);
        SetUp();
        ScriptedServer server;
        connectTo(server);
        // A zero timeout makes the wait give up at once instead of after the fixture's 1000
        // seconds.
        client->responseTimeoutSeconds = 0;
        ConsoleCapture console;

        EXPECT_FALSE(ask(client, request, "erin", "secret"));
        EXPECT_FALSE(client->connected);
        EXPECT_FALSE(client->receiverThread.joinable());
        EXPECT_TRUE(loadingThreadStopped());
        EXPECT_TRUE(console.hasLine("No response from server, disconnecting"));
        EXPECT_EQ(client->username, "default");

        auto sent = server.messagesThroughDisconnect();
        // Exactly two messages reach the server: the account request, then the disconnect sent
        // when the wait gave up.
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_TRUE(protocol::isBareMessage(ScriptedServer::packetOf(sent[1]), MessageType::Disconnect));
        // The registration page disconnects once more: that only sends into the closed socket.
        client->disconnect();
        EXPECT_FALSE(client->connected);
    }
}
