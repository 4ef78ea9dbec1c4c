#pragma once

#include "Server.h"
#include "ServerSettings.h"

#include "net/Protocol.h"

#include <SFML/Network/IpAddress.hpp>
#include <SFML/Network/TcpSocket.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// A temporary folder that is removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    std::filesystem::path file(const std::string& name) const { return path / name; }

private:
    std::filesystem::path path;
};

// Settings for a server on loopback with an ephemeral port, quick to drive.
ServerSettings loopbackSettings(const std::filesystem::path& database);

// The real server on its own io thread, stopped and joined on destruction.
class RunningServer {
public:
    explicit RunningServer(const ServerSettings& settings);
    ~RunningServer();
    unsigned short port() const { return server->port(); }
    // Stops the server and waits until run() has returned.
    void stop();

private:
    std::unique_ptr<Server> server;
    std::thread thread;
};

// A client speaking the wire protocol through SFML, as the game does.
class TestClient {
public:
    explicit TestClient(unsigned short port);
    void send(sf::Packet packet);
    void sendRaw(const std::vector<unsigned char>& bytes);
    // Blocks until a message arrives; false when the server closed the connection.
    bool receive(sf::Packet& packet);
    sf::Packet receiveMessage(); // fails the test when the connection closed
    // True when the server closes the connection before sending anything else.
    bool closedByServer();

    bool login(const std::string& name, const std::string& password, AccountStats* stats = nullptr);
    bool registerAccount(const std::string& name, const std::string& password, AccountStats* stats = nullptr);
    // A keep-alive round trip: everything the server sent before the answer is discarded.
    bool pingPong();

private:
    bool readReply(AccountStats* stats);
    sf::TcpSocket socket;
};

sf::Int32 messageCode(const sf::Packet& packet);
