#pragma once

#include <SFML/Network/Packet.hpp>

#include <array>
#include <utility>
#include <vector>

// A board cell by row (0 is the bottom row) and column.
struct CellPosition {
    sf::Int32 row = 0;
    sf::Int32 column = 0;
    bool operator==(const CellPosition& other) const { return row == other.row && column == other.column; }
};

// One player's game state as the server sends it. Block values: 0 empty,
// 1 to 5 the five colours; anything else is drawn as a black cell.
struct GSO {
    static constexpr int Rows = 20;
    static constexpr int Columns = 8;

    sf::Int32 board[Rows][Columns] = {};
    sf::Int32 nextRow[Columns] = {};
    sf::Int32 score = 0;
    sf::Int32 cursorColumn = 3;
    sf::Int32 cursorRow = 9;
    sf::Int32 stateNumber = 0;
    sf::Int32 spareNumber = 0;
    sf::Int32 riseCountdownMs = 0;
    bool riseHeld = false;
    sf::Int32 chainCount = 0;
    sf::Int32 multiplier = 0;
    std::vector<CellPosition> clearedCells;
    std::vector<std::pair<sf::Int32, sf::Int32>> extraCells;
    std::vector<std::array<sf::Int32, Columns>> extraRows;
    bool rose = false;
};

// Wire order differs from the member order: see GSO.cpp.
sf::Packet& operator>>(sf::Packet& packet, GSO& state);
sf::Packet& operator<<(sf::Packet& packet, const GSO& state);
