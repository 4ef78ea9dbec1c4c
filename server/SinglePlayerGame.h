#pragma once

#include "BoardEngine.h"
#include "GameInput.h"
#include "PlayerLink.h"

#include <SFML/Config.hpp>

#include <cstdint>
#include <functional>
#include <memory>

// One logged-in player's server-run game: advances the engine, paces the states it
// sends (at most one per tick, at least one per heartbeat so the countdown moves)
// and reports the final score once, however the game ends.
class SinglePlayerGame : public GameInput {
public:
    enum class Ending { ToppedOut, Left };
    using Finished = std::function<void(sf::Int32 finalScore, Ending ending)>;

    SinglePlayerGame(std::uint32_t seed, int heartbeatMs, std::weak_ptr<PlayerLink> player, Finished finished);

    // Moves the game on by elapsedMs and sends what the player should see.
    void tick(int elapsedMs);

    bool swap(int row, int column, int otherRow, int otherColumn) override;
    bool raise() override;
    bool moveCursor(int column, int row) override;
    void leave() override;
    bool isFinished() const override { return finished; }

private:
    void sendState();
    void finish(Ending ending);

    BoardEngine engine;
    int heartbeatMs;
    int sinceLastStateMs = 0;
    bool finished = false;
    std::weak_ptr<PlayerLink> player;
    Finished onFinished;
};
