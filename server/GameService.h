#pragma once

#include "AccountService.h"
#include "PlayerLink.h"
#include "ServerSettings.h"
#include "SinglePlayerGame.h"

#include <asio.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

// Runs the single-player games on the io thread: one timer ticks them all, and a
// finished game's score goes to the account before the player hears of new stats.
class GameService {
public:
    GameService(asio::io_context& io, const ServerSettings& settings, AccountService& accounts);

    std::shared_ptr<GameInput> startSinglePlayer(std::weak_ptr<PlayerLink> player, std::int64_t accountId,
                                                 const std::string& playerName);
    // Ends every game (their scores are still recorded) and stops ticking.
    void stop();

private:
    void scheduleTick();
    void tick();

    asio::io_context& io;
    const ServerSettings& settings;
    AccountService& accounts;
    asio::steady_timer timer;
    bool ticking = false;
    std::chrono::steady_clock::time_point lastTick;
    std::vector<std::shared_ptr<SinglePlayerGame>> games;
    std::random_device seedSource;
};
