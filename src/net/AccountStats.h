#pragma once

#include <SFML/Network/Packet.hpp>

#include <string>

// An account's name and statistics.
struct AccountStats {
    std::string username;
    sf::Int32 highScore = 0;
    sf::Int32 gamesPlayed = 0;
    sf::Int32 gamesWon = 0;
    sf::Int32 spareStat = 0;
};

// On the wire: username, gamesPlayed, gamesWon, spareStat, highScore.
sf::Packet& operator>>(sf::Packet& packet, AccountStats& stats);
sf::Packet& operator<<(sf::Packet& packet, const AccountStats& stats);
