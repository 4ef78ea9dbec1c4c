/*
 * Reads and writes account stats in wire order, where highScore comes last even though it is
 * declared first.
 */
#include "net/AccountStats.h"

sf::Packet& operator>>(sf::Packet& packet, AccountStats& stats) {
    return packet >> stats.username >> stats.gamesPlayed >> stats.gamesWon >> stats.spareStat >> stats.highScore;
}

sf::Packet& operator<<(sf::Packet& packet, const AccountStats& stats) {
    return packet << stats.username << stats.gamesPlayed << stats.gamesWon << stats.spareStat << stats.highScore;
}
