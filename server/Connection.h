#pragma once

#include "ConnectionListener.h"
#include "Framing.h"

#include <SFML/Network/Packet.hpp>
#include <asio.hpp>

#include <array>
#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// One client's socket: reads SFML-framed messages, keeps one write in flight and
// queues the rest, and drops the client when it breaks a limit.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    struct Limits {
        std::size_t maxFrameBytes = 1024;
        std::size_t maxQueuedBytes = 256 * 1024;
        std::chrono::milliseconds idleTimeout{30000};
    };

    Connection(asio::ip::tcp::socket socket, const Limits& limits);

    // The listener must stay alive until it has been told onClosed.
    void start(ConnectionListener& listener);
    void send(const sf::Packet& packet);
    void close(const std::string& reason);

    bool isOpen() const { return open; }
    // The peer's IP address, without the port.
    const std::string& remoteAddress() const { return address; }
    // Address and port, for the log.
    const std::string& peerName() const { return peer; }

private:
    void readHeader();
    void readBody(std::size_t length);
    void deliver();
    void writeNext();
    void restartIdleTimer();

    asio::ip::tcp::socket socket;
    asio::steady_timer idleTimer;
    Limits limits;
    ConnectionListener* listener = nullptr;
    bool open = false;
    std::string address;
    std::string peer;

    std::array<unsigned char, framing::HeaderBytes> header{};
    std::vector<unsigned char> body;
    std::deque<std::vector<unsigned char>> outgoing;
    std::size_t queuedBytes = 0;
};
