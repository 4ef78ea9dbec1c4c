#pragma once

#include <SFML/Network/Packet.hpp>

#include <cstdint>

// A game's way back to its player's connection.
class PlayerLink {
public:
    virtual ~PlayerLink() = default;
    virtual void send(const sf::Packet& packet) = 0;
    // Statistics go only to a connection still logged in to that account.
    virtual bool isLoggedInAs(std::int64_t accountId) const = 0;
};
