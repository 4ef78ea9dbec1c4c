#pragma once

#include "BoardEngine.h"
#include "PlayerLink.h"

#include <SFML/Network/Packet.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Two players' boards, run side by side on one seed. Each player is sent its
// states in pairs (its own board, then the opponent's), garbage earned on one
// board lands on the other, and the match ends once, whichever way it ends.
class VersusMatch {
public:
    static constexpr int Sides = 2;
    // The clients show the versus screen 3 s after FoundGame; rises wait a
    // little longer so nobody loses a row before seeing the board.
    static constexpr int StartHoldMs = 3500;
    static constexpr int NoWinner = -1;

    struct Player {
        std::weak_ptr<PlayerLink> link;
        std::int64_t accountId = 0;
        std::string name;
    };
    enum class Ending { ToppedOut, Left, Abandoned };
    struct Result {
        int winner = NoWinner; // a side, or NoWinner for a draw or an abandoned match
        Ending ending = Ending::ToppedOut;
    };
    using Finished = std::function<void(const VersusMatch& match, const Result& result)>;

    VersusMatch(std::array<Player, Sides> players, std::uint32_t seed, int heartbeatMs, Finished finished);

    // Tells each player its opponent, holds the rises and sends the first pair.
    void start();
    // Moves both boards on by elapsedMs; sends at most one pair.
    void tick(int elapsedMs);

    // False when refused (nothing changes).
    bool swap(int side, int row, int column, int otherRow, int otherColumn);
    bool raise(int side);
    bool moveCursor(int side, int column, int row);
    // The side left (LeaveGame, a dropped connection): the other side wins.
    void forfeit(int side);
    // Ends the match without a result and without telling the players.
    void abandon();

    bool isFinished() const { return stage == Stage::Finished; }
    const Player& player(int side) const { return players[side]; }
    // Hand-made boards in tests.
    BoardEngine& engine(int side) { return engines[side]; }

private:
    // Ending: the last pair is on its way; a forfeit can no longer change the result.
    enum class Stage { Running, Ending, Finished };

    static bool isSide(int side) { return side == 0 || side == 1; }
    static int opponentOf(int side) { return 1 - side; }
    void sendPair();
    void send(int side, const sf::Packet& packet);
    void passGarbage();
    void finish(const Result& result);

    std::array<Player, Sides> players;
    std::array<BoardEngine, Sides> engines;
    int heartbeatMs;
    int sinceLastPairMs = 0;
    Stage stage = Stage::Running;
    Finished onFinished;
};
