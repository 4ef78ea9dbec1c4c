/*
 * Test double for a player link that keeps every packet sent to it and reports being logged in for
 * one fixed account id only.
 */
#pragma once

#include "PlayerLink.h"

#include <SFML/Network/Packet.hpp>

#include <cstdint>
#include <vector>

// A player's connection that keeps what it is sent.
class VersusTestLink : public PlayerLink {
public:
    explicit VersusTestLink(std::int64_t accountId = 0) : accountId(accountId) {}
    void send(const sf::Packet& packet) override { sent.push_back(packet); }
    bool isLoggedInAs(std::int64_t id) const override { return id == accountId; }

    // Held in send order, for tests to inspect.
    std::vector<sf::Packet> sent;

private:
    std::int64_t accountId;
};
