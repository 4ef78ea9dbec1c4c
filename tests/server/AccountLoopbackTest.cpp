/*
 * Runs a real server from ServerHarness on loopback, keeping its account database in a temporary
 * folder, and drives it with TestClient connections. The cases cover registration and later login
 * and name matching in any letter case. They also cover which credentials are refused, a second
 * login while the account is logged in elsewhere, and the failure throttle. Other cases cover
 * keep-alives behind account replies, idle timeouts and broken frames. The last ones check that
 * passwords are stored only as hashes and that accounts survive a restart. Settings may be changed
 * in a test before RunningServer is built, as the throttle and idle tests do.
 */
#include "ServerHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace {
class AccountLoopback : public ::testing::Test {
protected:
    TemporaryFolder folder;
    // Every test in the fixture uses one database file in its own temporary folder.
    ServerSettings settings = loopbackSettings(folder.file("accounts.db"));
};

std::string readWholeFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes exactly as stored on disk.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

TEST_F(AccountLoopback, RegistrationLogsInAndTheAccountCanLogInAgainLater) {
    RunningServer server(settings);
    AccountStats stats;
    {
        TestClient client(server.port());
        ASSERT_TRUE(client.registerAccount("Wanda", "secret1", &stats));
        EXPECT_EQ(stats.username, "Wanda");
        // A new account starts with zero high score and zero games.
        EXPECT_EQ(stats.highScore, 0);
        EXPECT_EQ(stats.gamesPlayed, 0);
        client.send(protocol::disconnect());
        // A client's Disconnect makes the server close the socket.
        EXPECT_TRUE(client.closedByServer());
    }
    TestClient again(server.port());
    // Any letter case finds the account; the reply carries the name as registered.
    ASSERT_TRUE(again.login("wANDA", "secret1", &stats));
    EXPECT_EQ(stats.username, "Wanda");
}

TEST_F(AccountLoopback, NamesAreTakenRegardlessOfLetterCase) {
    RunningServer server(settings);
    TestClient first(server.port());
    ASSERT_TRUE(first.registerAccount("Gizmo", "secret1"));
    TestClient second(server.port());
    EXPECT_FALSE(second.registerAccount("GIZMO", "other12"));
    // A refusal keeps the connection open.
    EXPECT_TRUE(second.registerAccount("Gizmo2", "other12"));
}

TEST_F(AccountLoopback, WrongPasswordUnknownUserAndMalformedCredentialsAreRefusedOnAnOpenConnection) {
    RunningServer server(settings);
    { TestClient(server.port()).registerAccount("player1", "right-one"); }
    TestClient client(server.port());
    EXPECT_FALSE(client.login("player1", "wrong-one"));
    EXPECT_FALSE(client.login("nobody-here", "right-one"));
    // Each refusal below leaves the connection open, as the final successful login shows.
    EXPECT_FALSE(client.registerAccount("abc", "long-enough"));                // name too short
    EXPECT_FALSE(client.registerAccount("tab\tname", "long-enough"));          // control character
    EXPECT_FALSE(client.registerAccount(std::string("bad\xC3name", 8), "pw12345")); // broken UTF-8
    EXPECT_FALSE(client.registerAccount("fine-name", "1234"));                 // password too short
    EXPECT_TRUE(client.login("player1", "right-one"));
}

TEST_F(AccountLoopback, AnAccountLoggedInElsewhereIsRefusedUntilThatConnectionCloses) {
    RunningServer server(settings);
    auto first = std::make_unique<TestClient>(server.port());
    ASSERT_TRUE(first->registerAccount("twice", "secret1"));
    TestClient second(server.port());
    // Refused while the first connection is still logged in to the same account.
    EXPECT_FALSE(second.login("twice", "secret1"));
    // The server logs the account out before it closes the socket.
    first->send(protocol::disconnect());
    EXPECT_TRUE(first->closedByServer());
    EXPECT_TRUE(second.login("twice", "secret1"));
}

TEST_F(AccountLoopback, RepeatedFailuresFromOneAddressRefuseEvenTheRightPassword) {
    // Three failures trigger the throttle, so the fourth attempt fails despite the correct
    // password.
    settings.throttleFailures = 3;
    RunningServer server(settings);
    { TestClient(server.port()).registerAccount("target", "secret1"); }
    TestClient client(server.port());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(client.login("target", "guess" + std::to_string(i)));
    EXPECT_FALSE(client.login("target", "secret1"));
}

TEST_F(AccountLoopback, KeepAliveIsAnsweredAndMessagesWaitBehindTheAccountReply) {
    RunningServer server(settings);
    TestClient client(server.port());
    EXPECT_TRUE(client.pingPong());
    // The keep-alive sent right behind the request is answered after the reply.
    client.send(protocol::registerAccount("orderly", "secret1"));
    client.send(protocol::checkAlive());
    sf::Packet reply = client.receiveMessage();
    bool accepted = false;
    ASSERT_TRUE(reply >> accepted);
    EXPECT_TRUE(accepted);
    // The keep-alive reply is the bare CheckAlive code.
    EXPECT_TRUE(protocol::isBareMessage(client.receiveMessage(), MessageType::CheckAlive));
}

TEST_F(AccountLoopback, ASilentClientIsDroppedWhileOneSendingKeepAlivesStays) {
    // Pings every 50 ms for 2.5 s keep one client active, while the silent one passes the 1.5 s
    // limit.
    settings.idleTimeout = std::chrono::milliseconds(1500);
    RunningServer server(settings);
    TestClient silent(server.port());
    TestClient chatty(server.port());
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(2500)) {
        ASSERT_TRUE(chatty.pingPong());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(silent.closedByServer());
    EXPECT_TRUE(chatty.pingPong());
}

TEST_F(AccountLoopback, BrokenFramesCloseOnlyTheOffendingConnection) {
    RunningServer server(settings);
    TestClient bystander(server.port());
    ASSERT_TRUE(bystander.registerAccount("bystander", "secret1"));

    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    // The length prefix 0, 0, 4, 1 announces 1025 bytes, one over the limit; the zeros fill that
    // length.
    std::vector<unsigned char> oversize{0, 0, 4, 1}; // 1025 bytes announced
    oversize.resize(4 + 1025, 0);
    // Each entry is a 4-byte length and then the content. The login case is 13 bytes: code 0, a
    // name length of 5, 'abcde', and no password.
    const Case cases[] = {
        {"frame over 1 KiB", oversize},
        {"unknown message code", {0, 0, 0, 4, 0, 0, 0, 6}},
        {"server-only message code", {0, 0, 0, 4, 0, 0, 0, 3}},
        {"login with a missing password", {0, 0, 0, 13, 0, 0, 0, 0, 0, 0, 0, 5, 'a', 'b', 'c', 'd', 'e'}},
        {"swap with bytes left over", {0, 0, 0, 9, 0, 0, 0, 4, 1, 2, 1, 3, 9}},
        {"empty frame", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TestClient offender(server.port());
        offender.sendRaw(c.bytes);
        EXPECT_TRUE(offender.closedByServer()) << c.what;
        // After each offender is dropped, the registered client must still get its keep-alive
        // answered.
        EXPECT_TRUE(bystander.pingPong()) << c.what;
    }
    // A frame of exactly 1 KiB is within the limit: only its content decides.
    TestClient edge(server.port());
    sf::Packet big;
    // 4 (code) + 4 (length) + 1005 'x' + 4 (length) + 7 = 1024 bytes.
    big << static_cast<sf::Int32>(MessageType::Login) << std::string(1024 - 4 - 4 - 4 - 7, 'x')
        << std::string("secret1");
    ASSERT_EQ(big.getDataSize(), 1024u);
    edge.send(big);
    sf::Packet reply = edge.receiveMessage();
    bool accepted = true;
    EXPECT_TRUE(reply >> accepted);
    // A plain refusal shows the frame was read as a login, not rejected for its size.
    EXPECT_FALSE(accepted);
}

TEST_F(AccountLoopback, PasswordsAreStoredOnlyAsArgon2idHashes) {
    const std::string password = "PlainTextPassw0rd";
    {
        RunningServer server(settings);
        TestClient client(server.port());
        ASSERT_TRUE(client.registerAccount("hashed", password));
    }
    std::string everything;
    // Scans every file the server left in the folder, not only the database.
    for (const auto& entry : std::filesystem::directory_iterator(folder.file("")))
        everything += readWholeFile(entry.path());
    EXPECT_EQ(everything.find(password), std::string::npos);
    EXPECT_NE(everything.find("$argon2id$"), std::string::npos);
}

TEST_F(AccountLoopback, AccountsSurviveARestart) {
    {
        RunningServer server(settings);
        TestClient client(server.port());
        ASSERT_TRUE(client.registerAccount("durable", "secret1"));
    }
    // A new server with the same settings must read the accounts back from the file.
    RunningServer restarted(settings);
    TestClient client(restarted.port());
    EXPECT_TRUE(client.login("durable", "secret1"));
}
