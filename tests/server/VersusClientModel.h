#pragma once

#include "net/AccountStats.h"
#include "net/GSO.h"

#include <SFML/Network/Packet.hpp>

#include <optional>
#include <string>
#include <vector>

// What a versus client makes of one match's messages, with the checks it relies
// on: its opponent's name and FoundGame before any state; states in pairs (own
// board, then the opponent's) with nothing between the halves; both state
// numbers new in every pair, or the screen would hold the pair back; cleared
// cells still on the board that lists them; nothing but statistics after the end.
class VersusClientModel {
public:
    void apply(sf::Packet packet);

    const std::vector<std::string>& problems() const { return found; }
    bool isBetweenHalves() const { return waitingForSecondHalf; }

    std::string opponentName;
    bool foundGame = false;
    int pairs = 0;
    // The pairs whose numbers both changed: the ones the versus screen shows.
    int pairsShown = 0;
    GSO own;
    GSO opponent;
    int ownRises = 0;
    int opponentRises = 0;
    bool ended = false;
    bool won = false;
    std::optional<AccountStats> stats;

private:
    void problem(const std::string& text);
    void checkShape(const GSO& state, const char* whose);

    GSO firstHalf;
    bool waitingForSecondHalf = false;
    std::vector<std::string> found;
};
