/*
 * Checks how the client opens, keeps alive, times out and closes its connection against scripted
 * local servers. isOverdue decides when a keep-alive is due and when silence has lasted too long,
 * and update acts on both, so tests shorten keepAliveSeconds or responseTimeoutSeconds from the
 * fixture's 1000 to trigger each path. Other tests cover disconnecting while the receiver waits,
 * reconnecting, and the exact frames each send produces.
 */
#include "net/ClientManagerFixture.h"

#include <SFML/Network/TcpListener.hpp>

#include <chrono>

namespace {
bool isMessage(const ScriptedServer::Bytes& payload, MessageType type) {
    return protocol::isBareMessage(ScriptedServer::packetOf(payload), type);
}

int countOf(const std::vector<ScriptedServer::Bytes>& payloads, MessageType type) {
    int count = 0;
    for (const auto& payload : payloads) count += isMessage(payload, type) ? 1 : 0;
    return count;
}

// Answers each keep-alive with a keep-alive and ignores everything else, so only those answers
// break the silence.
ScriptedServer::Script answerKeepAlives() {
    return [](const sf::Packet& message) {
        return protocol::isBareMessage(message, MessageType::CheckAlive) ? std::vector<sf::Packet>{protocol::checkAlive()}
                                                                         : std::vector<sf::Packet>{};
    };
}
} // namespace

using ClientConnection = ClientManagerTest;

TEST_F(ClientConnection, ConnectFailsWhenNobodyListens) {
    unsigned short freePort = 0;
    {
        sf::TcpListener probe;
        ASSERT_EQ(probe.listen(sf::Socket::AnyPort, sf::IpAddress::LocalHost), sf::Socket::Done);
        freePort = probe.getLocalPort();
    }
    client->port = freePort;
    client->versusMode = true;
    EXPECT_FALSE(client->connect(sf::IpAddress::LocalHost));
    EXPECT_FALSE(client->connected);
    EXPECT_FALSE(client->versusMode);
    EXPECT_FALSE(Game::getInstance()->loadingThread.joinable());
}

TEST_F(ClientConnection, ConnectStartsTheReceiverAndClearsVersusMode) {
    ScriptedServer server;
    client->versusMode = true;
    connectTo(server);
    EXPECT_TRUE(client->connected);
    EXPECT_TRUE(client->receiverThread.joinable());
    EXPECT_FALSE(client->versusMode);
    EXPECT_FALSE(Game::getInstance()->loadingThread.joinable());
}

TEST(ClientKeepAlive, IsDueOnlyStrictlyAfterItsInterval) {
    struct Case {
        float elapsed;
        int limit;
        bool due;
    };
    // The check is strict: an elapsed time equal to the limit is not overdue, so 4.0 against 4 is
    // false, 4.001 is true, and zero against zero never fires.
    const Case cases[] = {{3.99f, 4, false}, {4.0f, 4, false}, {4.001f, 4, true},
                          {10.0f, 10, false}, {10.01f, 10, true}, {0.0f, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ClientManager::isOverdue(c.elapsed, c.limit), c.due) << c.elapsed << " s against " << c.limit;
}

TEST_F(ClientConnection, UpdateSendsTheKeepAliveOnlyOnceItIsDue) {
    ScriptedServer server;
    connectTo(server);
    ConsoleCapture console;
    for (int frame = 0; frame < 3; ++frame) client->update();
    EXPECT_FALSE(console.hasLine("Send check alive packet"));

    // With a zero interval the next update sends, as any elapsed time is strictly greater than
    // zero.
    client->keepAliveSeconds = 0;
    client->update();
    EXPECT_TRUE(console.hasLine("Send check alive packet"));
    client->disconnect();
    EXPECT_EQ(countOf(server.messagesThroughDisconnect(), MessageType::CheckAlive), 1);
}

TEST_F(ClientConnection, AKeepAliveAnswerRestartsTheSilenceCount) {
    ScriptedServer server(answerKeepAlives());
    connectTo(server);
    client->keepAliveSeconds = 0;
    client->responseTimeoutSeconds = 1;
    ConsoleCapture console;
    client->update();
    ASSERT_TRUE(console.hasLine("Send check alive packet"));
    waitForInbox(1);
    // The answer waits in the inbox until the silence since connecting is past the limit.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    // Raising the interval stops this update from sending a second keep-alive, so the receive line
    // checked next can only come from the queued answer.
    client->keepAliveSeconds = 1000;
    client->update();
    EXPECT_TRUE(console.hasLine("Receive check alive packet"));
    EXPECT_TRUE(client->connected);
}

TEST_F(ClientConnection, SilenceBeyondTheLimitDisconnects) {
    ScriptedServer server;
    connectTo(server);
    // A zero limit is passed on the first update because some time has elapsed since connecting
    // and the comparison is strict.
    client->responseTimeoutSeconds = 0;
    ConsoleCapture console;
    client->update();
    EXPECT_FALSE(client->connected);
    EXPECT_FALSE(client->receiverThread.joinable());
    EXPECT_TRUE(console.hasLine("No response from server, disconnecting"));
    EXPECT_TRUE(isMessage(server.messagesThroughDisconnect().back(), MessageType::Disconnect));
}

TEST_F(ClientConnection, DisconnectReturnsWhileTheReceiverIsBlocked) {
    // The server keeps its end open: only the client can wake its receiver.
    ScriptedServer server;
    connectTo(server);
    // Waiting for the queued victory means disconnect must interrupt a receive that the open
    // server end will never finish.
    deliver(server, {protocol::victory()}); // the receiver is back in a blocking receive
    ConsoleCapture console;
    client->disconnect();
    EXPECT_FALSE(client->connected);
    EXPECT_FALSE(client->receiverThread.joinable());
    // Disconnecting also drops the victory that was still queued.
    EXPECT_EQ(inboxSize(), 0u);
    EXPECT_TRUE(console.hasLine("Sending disconnect packet"));
    server.waitForClose();
    EXPECT_TRUE(isMessage(server.messagesThroughDisconnect().back(), MessageType::Disconnect));
}

TEST_F(ClientConnection, DisconnectAfterTheServerHungUp) {
    ScriptedServer server;
    connectTo(server);
    server.hangUp();
    client->disconnect();
    EXPECT_FALSE(client->receiverThread.joinable());
}

TEST_F(ClientConnection, ReconnectsAfterADisconnect) {
    ScriptedServer first;
    connectTo(first);
    client->disconnect();
    ScriptedServer second;
    connectTo(second);
    // A state from the second server reaching playerOne shows a receiver is running on the new
    // socket.
    deliver(second, {protocol::gameState(stateWithScore(42))});
    client->update();
    EXPECT_EQ(client->playerOne.score, 42);
}

TEST_F(ClientConnection, EverySendIsOneFrameInTheWireFormat) {
    ScriptedServer server;
    connectTo(server);
    ConsoleCapture console;
    client->requestSwap(2, 5, 2, 6);
    client->requestRaise();
    client->sendCursor(5, 2);
    client->joinQueue();
    client->leaveQueue();
    client->leaveGame();
    client->startSinglePlayer();
    client->disconnect();

    using Bytes = ScriptedServer::Bytes;
    // Each frame is a 4-byte big-endian length, then a 4-byte message code and any arguments; the
    // swap sends its four numbers as single bytes, giving length 8, while sendCursor sends two
    // 32-bit ints, giving length 12.
    const std::vector<Bytes> expected{
        {0, 0, 0, 8, 0, 0, 0, 4, 2, 5, 2, 6},
        {0, 0, 0, 4, 0, 0, 0, 5},
        {0, 0, 0, 12, 0, 0, 0, 21, 0, 0, 0, 5, 0, 0, 0, 2},
        {0, 0, 0, 4, 0, 0, 0, 15},
        {0, 0, 0, 4, 0, 0, 0, 16},
        {0, 0, 0, 4, 0, 0, 0, 20},
        {0, 0, 0, 4, 0, 0, 0, 2},
        {0, 0, 0, 4, 0, 0, 0, 8},
    };
    EXPECT_EQ(server.waitForFrames(expected.size()), expected);
    EXPECT_TRUE(console.hasLine("Sending joinQueue packet"));
    EXPECT_TRUE(console.hasLine("Sending leaveQueue packet"));
}
