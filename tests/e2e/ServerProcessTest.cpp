/*
 * Runs the real server binary in a fresh temporary folder per test and talks to it over TCP with
 * protocol packets. One test kills the server right after a registration reply and logs in after a
 * restart on the same database. The other stops the server with SIGTERM and checks the exit
 * status, the logged events, and that no password, unknown name or hash prefix reaches the log.
 */
#include "ServerProcess.h"

#include "net/Protocol.h"

#include <SFML/Network/IpAddress.hpp>
#include <SFML/Network/TcpSocket.hpp>
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {
class ServerProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() /
                 ("tumblewick-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

// Sends one account request and returns whether it was accepted.
bool accountRequest(sf::TcpSocket& socket, sf::Packet request) {
    EXPECT_EQ(socket.send(request), sf::Socket::Done);
    sf::Packet reply;
    EXPECT_EQ(socket.receive(reply), sf::Socket::Done);
    bool accepted = false;
    // The reply's first field is read as the accepted flag; a failed read leaves it false.
    reply >> accepted;
    return accepted;
}
} // namespace

TEST_F(ServerProcessTest, ARegistrationAnsweredJustBeforeKillNineIsThereAfterRestart) {
    {
        ServerProcess server(folder / "server.db", folder / "first.log");
        ASSERT_NE(server.port(), 0);
        sf::TcpSocket socket;
        ASSERT_EQ(socket.connect(sf::IpAddress::LocalHost, server.port()), sf::Socket::Done);
        ASSERT_TRUE(accountRequest(socket, protocol::registerAccount("survivor", "secret-pass")));
        // SIGKILL ends the server without any shutdown step, so the login below checks what had
        // been stored by the time the registration reply came.
        int status = server.signalAndWait(SIGKILL);
        EXPECT_TRUE(WIFSIGNALED(status));
    }
    ServerProcess restarted(folder / "server.db", folder / "second.log");
    ASSERT_NE(restarted.port(), 0);
    sf::TcpSocket socket;
    ASSERT_EQ(socket.connect(sf::IpAddress::LocalHost, restarted.port()), sf::Socket::Done);
    EXPECT_TRUE(accountRequest(socket, protocol::login("survivor", "secret-pass")));
}

TEST_F(ServerProcessTest, SigtermStopsCleanlyAndTheLogNamesEventsButNoSecrets) {
    ServerProcess server(folder / "server.db", folder / "server.log");
    ASSERT_NE(server.port(), 0);
    {
        sf::TcpSocket socket;
        ASSERT_EQ(socket.connect(sf::IpAddress::LocalHost, server.port()), sf::Socket::Done);
        // A login with an unknown name, whose strings are later checked to be absent from the log.
        EXPECT_FALSE(accountRequest(socket, protocol::login("no-such-user", "typed-into-name")));
        ASSERT_TRUE(accountRequest(socket, protocol::registerAccount("logged", "hunter22")));
        sf::Packet start = protocol::startSinglePlayer();
        ASSERT_EQ(socket.send(start), sf::Socket::Done);
        sf::Packet state;
        // Receiving the state shows the game started before the socket closes at the end of the
        // scope; the log is expected to record the game end and the connection close.
        ASSERT_EQ(socket.receive(state), sf::Socket::Done);
    }
    int status = server.signalAndWait(SIGTERM);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::string log = server.log();
    for (const char* expected : {"connection from 127.0.0.1", "registered logged", "login logged",
                                 "game start: logged", "game end: logged", "connection closed", "server stopped"})
        EXPECT_NE(log.find(expected), std::string::npos) << expected << " missing from:\n" << log;
    for (const char* secret : {"hunter22", "typed-into-name", "no-such-user", "$argon2"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " leaked into:\n" << log;
}
