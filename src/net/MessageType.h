#pragma once

#include <SFML/Config.hpp>

// The code that opens every message on the wire (all but the account reply).
enum class MessageType : sf::Int32 {
    Login = 0,
    Register = 1,
    StartSinglePlayer = 2,
    GameState = 3,
    Swap = 4,
    Raise = 5,
    GameOver = 7,
    Disconnect = 8,
    CheckAlive = 9,
    StatsUpdate = 10,
    JoinQueue = 15,
    LeaveQueue = 16,
    FoundGame = 17,
    Victory = 18,
    LeaveGame = 20,
    CursorMove = 21,
    ServerFlag = 25,
    OpponentName = 26,
};

constexpr unsigned short ServerPort = 5000;
