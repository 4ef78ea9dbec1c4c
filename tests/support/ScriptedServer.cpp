/*
 * A worker thread waits for a single client to connect, then reads length-prefixed frames from it,
 * records each one under the mutex and hands its payload to the script, sending back whatever
 * packets the script returns. Test-thread methods block on the condition variable until the worker
 * records an accept, a frame or a close. Sends from both threads go through sendMutex, and hang-up
 * and stop requests are atomic flags that the worker polls every PollInterval.
 */
#include "support/ScriptedServer.h"

#include "net/MessageType.h"
#include "net/Protocol.h"

#include <SFML/Network/IpAddress.hpp>
#include <SFML/Network/SocketSelector.hpp>

#include <stdexcept>

namespace {
// How long the worker waits for activity before checking whether to stop.
const sf::Time PollInterval = sf::milliseconds(10);
} // namespace

ScriptedServer::ScriptedServer(Script script) : script(std::move(script)) {
    if (listener.listen(sf::Socket::AnyPort, sf::IpAddress::LocalHost) != sf::Socket::Done)
        throw std::runtime_error("scripted server cannot listen on loopback");
    listeningPort = listener.getLocalPort();
    worker = std::thread(&ScriptedServer::serve, this);
}

ScriptedServer::~ScriptedServer() {
    stopping = true;
    worker.join();
}

void ScriptedServer::serve() {
    sf::SocketSelector selector;
    selector.add(listener);
    // Polls with a timeout so that the destructor's stopping flag is seen even if no client ever
    // connects.
    while (!stopping && !accepted) {
        if (selector.wait(PollInterval) && listener.accept(peer) == sf::Socket::Done) {
            std::lock_guard<std::mutex> lock(mutex);
            accepted = true;
            changed.notify_all();
        }
    }
    selector.clear();
    selector.add(peer);
    // If stopping ended the accept loop first, open starts false and the loop below only idles
    // until it stops.
    bool open = accepted;
    while (!stopping) {
        // The hang-up runs on the worker thread, the only one that reads from peer, and marks the
        // connection closed so that waiting tests wake.
        if (open && hangUpRequested) {
            peer.disconnect();
            open = false;
            std::lock_guard<std::mutex> lock(mutex);
            closed = true;
            changed.notify_all();
        }
        if (!open || !selector.wait(PollInterval)) {
            if (!open) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        Bytes frame;
        // A failed read, including the client closing, ends the connection for good; after that
        // the worker keeps looping only to notice stopping.
        if (!readFrame(frame)) {
            open = false;
            std::lock_guard<std::mutex> lock(mutex);
            closed = true;
            changed.notify_all();
            continue;
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            frames.push_back(frame);
            changed.notify_all();
        }
        if (script) {
            for (sf::Packet& answer : script(packetOf(payloadOf(frame)))) sendLocked(answer);
        }
    }
}

bool ScriptedServer::readExactly(unsigned char* target, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        std::size_t received = 0;
        sf::Socket::Status status = peer.receive(target + done, size - done, received);
        if (status != sf::Socket::Done && status != sf::Socket::Partial) return false;
        done += received;
    }
    return true;
}

bool ScriptedServer::readFrame(Bytes& frame) {
    frame.assign(4, 0);
    if (!readExactly(frame.data(), 4)) return false;
    // The length prefix is big-endian: bytes 00 00 01 02 give a payload of 258 bytes.
    std::size_t size = (std::size_t(frame[0]) << 24) | (std::size_t(frame[1]) << 16) |
                       (std::size_t(frame[2]) << 8) | std::size_t(frame[3]);
    frame.resize(4 + size);
    // A zero-length frame holds only the prefix and needs no further read.
    return size == 0 || readExactly(frame.data() + 4, size);
}

void ScriptedServer::waitForAccept() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return accepted; });
}

void ScriptedServer::sendLocked(sf::Packet& packet) {
    std::lock_guard<std::mutex> lock(sendMutex);
    peer.send(packet);
}

void ScriptedServer::send(sf::Packet packet) {
    // Waiting for the accept keeps a send from going to an unconnected socket.
    waitForAccept();
    sendLocked(packet);
}

void ScriptedServer::sendFrame(const Bytes& payload) {
    sf::Packet packet = packetOf(payload);
    send(packet);
}

void ScriptedServer::hangUp() {
    waitForAccept();
    hangUpRequested = true;
}

std::vector<ScriptedServer::Bytes> ScriptedServer::waitForFrames(std::size_t count) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return closed || frames.size() >= count; });
    // Returns a copy of every frame so far, which may hold fewer than count frames if the client
    // closed first.
    return frames;
}

std::vector<ScriptedServer::Bytes> ScriptedServer::messagesThroughDisconnect() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] {
        if (closed) return true;
        for (const Bytes& frame : frames)
            if (protocol::isBareMessage(packetOf(payloadOf(frame)), MessageType::Disconnect)) return true;
        return false;
    });
    std::vector<Bytes> payloads;
    for (const Bytes& frame : frames) payloads.push_back(payloadOf(frame));
    return payloads;
}

void ScriptedServer::waitForClose() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return closed; });
}

sf::Packet ScriptedServer::packetOf(const Bytes& payload) {
    sf::Packet packet;
    if (!payload.empty()) packet.append(payload.data(), payload.size());
    return packet;
}
