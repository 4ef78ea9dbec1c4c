#pragma once

#include "core/Game.h"
#include "net/ClientManager.h"
#include "net/Protocol.h"
#include "support/ScriptedServer.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <thread>

// Collects what the client writes to standard output while it lives.
class ConsoleCapture {
public:
    ConsoleCapture() : previous(std::cout.rdbuf(captured.rdbuf())) {}
    ~ConsoleCapture() { std::cout.rdbuf(previous); }
    std::string text() const { return captured.str(); }
    bool hasLine(const std::string& line) const {
        return ("\n" + captured.str()).find("\n" + line + "\n") != std::string::npos;
    }

private:
    std::ostringstream captured;
    std::streambuf* previous;
};

// The one client, back in its starting state, with the keep-alive and the
// dead-server limit out of the way unless a test shortens them.
class ClientManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureWindow();
        if (client->connected) client->disconnect();
        client->won = false;
        client->username = "default";
        client->highScore = client->gamesPlayed = client->gamesWon = client->spareStat = 0;
        client->winRatio = 0.f;
        client->opponentName.clear();
        client->playerOne = GSO();
        client->playerTwo = GSO();
        client->nextVersusSlot = 0;
        client->finalScore = 0;
        client->versusMode = false;
        client->newState = false;
        client->gameOver = false;
        client->keepAliveSeconds = 1000;
        client->responseTimeoutSeconds = 1000;
        client->port = ServerPort;
    }

    void TearDown() override {
        if (client->connected) client->disconnect();
    }

    void connectTo(const ScriptedServer& server) {
        client->port = server.port();
        ASSERT_TRUE(client->connect(sf::IpAddress::LocalHost));
    }

    std::size_t inboxSize() {
        std::lock_guard<std::mutex> lock(client->inboxMutex);
        return client->inbox.size();
    }

    // Waits until the receiving thread has queued `count` messages.
    void waitForInbox(std::size_t count) {
        while (inboxSize() < count) std::this_thread::yield();
    }

    // Sends the messages and waits until the client has queued all of them.
    void deliver(ScriptedServer& server, std::initializer_list<sf::Packet> messages) {
        std::size_t expected = inboxSize() + messages.size();
        for (const sf::Packet& message : messages) server.send(message);
        waitForInbox(expected);
    }

    static GSO stateWithScore(sf::Int32 score) {
        GSO state;
        state.score = score;
        return state;
    }

    ClientManager* client = ClientManager::getInstance();
};
