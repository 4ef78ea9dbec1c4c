/*
 * Implements the test harness: throwaway folders for databases, settings for a loopback server, a
 * server run on its own thread, and a blocking SFML client. The client's account calls send a
 * request and then read exactly one reply, so they expect that reply to be the next message on the
 * socket.
 */
#include "ServerHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <unistd.h>

TemporaryFolder::TemporaryFolder() {
    // The folder name joins the process id, a per-process counter and a random number, so parallel
    // test processes and several folders in one process do not collide.
    static std::atomic<int> counter{0};
    std::random_device random;
    path = std::filesystem::temp_directory_path() /
           ("tumblewick-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
            std::to_string(random()));
    std::filesystem::create_directories(path);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // Removal errors go into a code that is ignored, so a failed cleanup does not throw from the
    // destructor.
    std::filesystem::remove_all(path, ignored);
}

ServerSettings loopbackSettings(const std::filesystem::path& database) {
    ServerSettings settings;
    // Port 0 lets the system choose a free port, which tests read back through port().
    settings.port = 0;
    settings.bindAddress = "127.0.0.1";
    settings.databasePath = database.string();
    return settings;
}

RunningServer::RunningServer(const ServerSettings& settings) : server(std::make_unique<Server>(settings)) {
    // run() blocks this thread until stop() is called. The lambda captures this, so the thread
    // must not outlive the object, and the destructor makes sure of that by joining it.
    thread = std::thread([this] { server->run(); });
}

RunningServer::~RunningServer() { stop(); }

void RunningServer::stop() {
    // A second stop, such as the destructor's after an explicit one, does nothing once the thread
    // has been joined.
    if (!thread.joinable()) return;
    server->stop();
    thread.join();
}

TestClient::TestClient(unsigned short port) {
    EXPECT_EQ(socket.connect(sf::IpAddress::LocalHost, port), sf::Socket::Done);
}

void TestClient::send(sf::Packet packet) { socket.send(packet); }

void TestClient::sendRaw(const std::vector<unsigned char>& bytes) {
    std::size_t sent = 0;
    socket.send(bytes.data(), bytes.size(), sent);
}

bool TestClient::receive(sf::Packet& packet) {
    packet.clear();
    return socket.receive(packet) == sf::Socket::Done;
}

sf::Packet TestClient::receiveMessage() {
    sf::Packet packet;
    EXPECT_TRUE(receive(packet)) << "the server closed the connection";
    return packet;
}

bool TestClient::closedByServer() {
    sf::Packet packet;
    return !receive(packet);
}

bool TestClient::readReply(AccountStats* stats) {
    sf::Packet reply;
    if (!receive(reply)) {
        ADD_FAILURE() << "connection closed instead of an account reply";
        return false;
    }
    // A reply is a bool, followed by AccountStats only when it is accepted. endOfPacket then
    // checks that nothing else follows.
    bool accepted = false;
    EXPECT_TRUE(reply >> accepted);
    if (accepted) {
        AccountStats received;
        EXPECT_TRUE(reply >> received);
        if (stats) *stats = received;
    }
    EXPECT_TRUE(reply.endOfPacket());
    return accepted;
}

bool TestClient::login(const std::string& name, const std::string& password, AccountStats* stats) {
    send(protocol::login(name, password));
    return readReply(stats);
}

bool TestClient::registerAccount(const std::string& name, const std::string& password, AccountStats* stats) {
    send(protocol::registerAccount(name, password));
    return readReply(stats);
}

bool TestClient::pingPong() {
    send(protocol::checkAlive());
    sf::Packet packet;
    // Messages that arrive before the keep-alive answer are read and dropped. The result is false
    // if the connection closes first.
    while (receive(packet))
        if (protocol::isBareMessage(packet, MessageType::CheckAlive)) return true;
    return false;
}

sf::Int32 messageCode(const sf::Packet& packet) {
    sf::Packet copy = packet;
    // Reads from a copy, so the caller's packet keeps its read position. The code stays -1 when
    // the packet holds no code.
    sf::Int32 code = -1;
    copy >> code;
    return code;
}
