#pragma once

#include "AccountService.h"
#include "Connection.h"
#include "ConnectionListener.h"
#include "GameInput.h"
#include "PlayerLink.h"
#include "SessionServices.h"

#include "net/AccountStats.h"
#include "net/Protocol.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

// One client from connect to close: answers account requests, keep-alives, and
// passes game requests to the game the player is in.
class Session : public std::enable_shared_from_this<Session>, public ConnectionListener, public PlayerLink {
public:
    Session(std::shared_ptr<Connection> connection, SessionServices services);

    void start();
    void stop(const std::string& reason);

    void onMessage(const protocol::ClientMessage& message) override;
    void onClosed(const std::string& reason) override;

    void send(const sf::Packet& packet) override;
    bool isLoggedInAs(std::int64_t id) const override { return accountId && *accountId == id; }

private:
    void handle(const protocol::ClientMessage& message);
    void requestAccount(const protocol::ClientMessage& message);
    void finishAccountRequest(const AccountService::Outcome& outcome);
    void leaveGame();
    void joinQueue();
    void leaveQueue();
    void logout();
    void handleHeldMessages();

    std::shared_ptr<Connection> connection;
    SessionServices services;
    std::optional<std::int64_t> accountId;
    std::string accountName;
    std::shared_ptr<GameInput> game;
    // Until an account request is answered, later messages wait: the reply must be
    // the first thing the client hears after its request.
    bool awaitingAccountReply = false;
    std::deque<protocol::ClientMessage> heldMessages;
};
