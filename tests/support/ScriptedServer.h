#pragma once

#include <SFML/Network/Packet.hpp>
#include <SFML/Network/TcpListener.hpp>
#include <SFML/Network/TcpSocket.hpp>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A stand-in game server on loopback for one client connection. It records
// every frame the client sends, byte for byte, answers through a script, and
// never hangs up unless told to, so a client cannot rely on the server to end
// its connection.
class ScriptedServer {
public:
    using Bytes = std::vector<unsigned char>;
    // The server's answers to one client message (the packet without its length).
    using Script = std::function<std::vector<sf::Packet>(const sf::Packet& message)>;

    // Listens on a free loopback port; connect the client to port().
    explicit ScriptedServer(Script script = {});
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    unsigned short port() const { return listeningPort; }

    // Sends once the client's connection has been accepted.
    void send(sf::Packet packet);
    // Sends raw bytes as one frame, for messages the protocol module cannot build.
    void sendFrame(const Bytes& payload);
    // The server hangs up.
    void hangUp();

    // Blocks until the client has sent at least `count` frames or has closed
    // the connection; each frame holds SFML's 4-byte length and the payload.
    std::vector<Bytes> waitForFrames(std::size_t count);
    // Blocks until the client has sent a Disconnect or closed the connection;
    // the payloads of everything it sent, in order.
    std::vector<Bytes> messagesThroughDisconnect();
    // Blocks until the client has closed the connection.
    void waitForClose();

    static sf::Packet packetOf(const Bytes& payload);
    static Bytes payloadOf(const Bytes& frame) { return Bytes(frame.begin() + 4, frame.end()); }

private:
    void serve();
    void waitForAccept();
    bool readExactly(unsigned char* target, std::size_t size);
    bool readFrame(Bytes& frame);
    void sendLocked(sf::Packet& packet);

    Script script;
    sf::TcpListener listener;
    sf::TcpSocket peer;
    unsigned short listeningPort = 0;

    std::mutex mutex;
    std::condition_variable changed;
    bool accepted = false;
    bool closed = false;
    std::vector<Bytes> frames;

    std::mutex sendMutex;
    std::atomic<bool> hangUpRequested{false};
    std::atomic<bool> stopping{false};
    std::thread worker;
};
