/*
 * A test fixture that runs the real menu pages against a ScriptedServer on loopback. SetUp starts
 * the pages and raises the keep-alive and timeout limits. It writes a per-process address file and
 * points both the login and register pages at it. serve() replaces the server and aims the
 * client's port at it, so it must be called before a page connects. answeringAccounts() builds a
 * script that answers Login and Register requests from a queue of verdicts.
 * sentThroughDisconnect() ends the connection and decodes the codes the server saw. TearDown
 * undoes the shared client and game state.
 */
#pragma once

#include "core/Game.h"
#include "core/ScreenId.h"
#include "menus/LoginScreen.h"
#include "menus/NotificationScreen.h"
#include "menus/RegisterScreen.h"
#include "net/ClientManager.h"
#include "net/MessageType.h"
#include "net/Protocol.h"
#include "support/PageDriver.h"
#include "support/ScriptedServer.h"
#include "ui/Button.h"
#include "ui/TextBox.h"
#include "ui/TextInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

// The real pages against a scripted server on loopback. The address file is
// this process's own, so parallel tests never read each other's.
class MenuFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pages::start();
        // Large limits keep keep-alives and response timeouts from firing during a slow test.
        client->keepAliveSeconds = 1000;
        client->responseTimeoutSeconds = 1000;
        // The process id in the name keeps parallel test processes from sharing one file.
        addressPath = ::testing::TempDir() + "menus-ip-" + std::to_string(::getpid()) + ".txt";
        std::ofstream(addressPath) << "127.0.0.1\n";
        login()->addressFile.path = addressPath;
        registration()->addressFile.path = addressPath;
    }

    void TearDown() override {
        // The client and Game are singletons, so the port, the connection and the running flag are
        // reset for the next test. Exit tests clear the running flag.
        if (client->connected) client->disconnect();
        client->port = ServerPort;
        Game::getInstance()->running = true;
        std::remove(addressPath.c_str());
    }

    // A fresh server for the next connection; the client will connect to it.
    ScriptedServer& serve(ScriptedServer::Script script = {}) {
        // Any earlier server is destroyed when it is replaced.
        server = std::make_unique<ScriptedServer>(std::move(script));
        client->port = server->port();
        return *server;
    }

    static ScriptedServer::Script answeringAccounts(std::vector<bool> answers) {
        // The verdicts sit behind a shared pointer, so every copy of the script uses up the same
        // list.
        auto remaining = std::make_shared<std::vector<bool>>(std::move(answers));
        return [remaining](const sf::Packet& message) -> std::vector<sf::Packet> {
            auto request = protocol::readClientMessage(message);
            // Messages other than Login or Register get no reply at all.
            if (!request || (request->type != MessageType::Login && request->type != MessageType::Register))
                return {};
            // Verdicts are used up in order, and an empty list refuses. For example, {false, true}
            // refuses the first request, accepts the second, and refuses any third.
            const bool accept = !remaining->empty() && remaining->front();
            if (!remaining->empty()) remaining->erase(remaining->begin());
            if (!accept) return {protocol::accountRefused()};
            AccountStats stats;
            stats.username = request->username;
            stats.highScore = 4200;
            stats.gamesPlayed = 3;
            stats.gamesWon = 2;
            return {protocol::accountAccepted(stats)};
        };
    }

    // Disconnects the client and returns the codes of everything it sent.
    std::vector<MessageType> sentThroughDisconnect() {
        // Disconnecting first means the server's record runs through the client's final
        // Disconnect.
        if (client->connected) client->disconnect();
        std::vector<MessageType> types;
        for (const auto& payload : server->messagesThroughDisconnect()) {
            sf::Packet packet = ScriptedServer::packetOf(payload);
            // Starts at -1 so a payload too short to hold a code does not read as a real code.
            sf::Int32 code = -1;
            packet >> code;
            types.push_back(static_cast<MessageType>(code));
        }
        return types;
    }

    static int count(const std::vector<MessageType>& types, MessageType wanted) {
        int n = 0;
        for (MessageType type : types)
            n += type == wanted;
        return n;
    }

    void dismiss() {
        // Escape closes the top notification, and settle lets the page change finish.
        pages::pressEscape();
        pages::settle();
    }

    void logIn() {
        serve(answeringAccounts({true}));
        pages::type(login()->usernameField, "player1");
        pages::type(login()->passwordField, "secret1");
        pages::click(login()->loginButton);
        pages::settle();
        // Fatal assertions stop the helper on failure; a test that calls it then goes on to its
        // own checks.
        ASSERT_EQ(pages::top(), pages::page(HomeScreenId));
        ASSERT_TRUE(client->connected);
    }

    static LoginScreen* login() { return pages::page<LoginScreen>(LoginScreenId); }
    static RegisterScreen* registration() { return pages::page<RegisterScreen>(RegisterScreenId); }

    ClientManager* client = ClientManager::getInstance();
    std::unique_ptr<ScriptedServer> server;
    std::string addressPath;
};
