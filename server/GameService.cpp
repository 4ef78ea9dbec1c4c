/*
 * Creates single-player games and advances them all from one steady_timer. The timer is armed when
 * the first game starts and left idle once no game is running. Each tick drops the finished games.
 * A game's end callback logs the result and records the score through AccountService. That call's
 * completion sends the new stats only if the player's link is still alive and logged in to the
 * same account.
 */
#include "GameService.h"

#include "ServerLog.h"

#include "net/Protocol.h"

#include <algorithm>

GameService::GameService(asio::io_context& io, const ServerSettings& settings, AccountService& accounts)
    : io(io), settings(settings), accounts(accounts), timer(io) {}

std::shared_ptr<GameInput> GameService::startSinglePlayer(std::weak_ptr<PlayerLink> player, std::int64_t accountId,
                                                          const std::string& playerName) {
    ServerLog::line("game start: " + playerName);
    auto finished = [this, player, accountId, playerName](sf::Int32 score, SinglePlayerGame::Ending ending) {
        ServerLog::line("game end: " + playerName + " scored " + std::to_string(score) +
                        (ending == SinglePlayerGame::Ending::ToppedOut ? " (topped out)" : " (left)"));
        accounts.recordSinglePlayerGame(accountId, score, [player, accountId](const AccountStats& stats) {
            auto link = player.lock();
            if (link && link->isLoggedInAs(accountId)) link->send(protocol::statsUpdate(stats));
        });
    };
    // A configured fixed seed makes every game deal the same blocks; otherwise random_device picks
    // a seed per game.
    const std::uint32_t seed = settings.fixedGameSeed ? *settings.fixedGameSeed : seedSource();
    auto game = std::make_shared<SinglePlayerGame>(seed, settings.heartbeatMs, player, finished);
    games.push_back(game);
    if (!ticking) {
        ticking = true;
        lastTick = std::chrono::steady_clock::now();
        scheduleTick();
    }
    return game;
}

void GameService::scheduleTick() {
    timer.expires_after(settings.tickInterval);
    timer.async_wait([this](const asio::error_code& error) {
        // ticking is checked because a handler that completed before stop() cancelled the timer
        // would still run, with no error.
        if (!error && ticking) tick();
    });
}

void GameService::tick() {
    const auto now = std::chrono::steady_clock::now();
    // A positive gameMsPerTick advances games by that fixed step each tick; otherwise they advance
    // by the wall time measured since the previous tick.
    int elapsedMs = settings.gameMsPerTick;
    if (elapsedMs <= 0)
        elapsedMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now - lastTick).count());
    lastTick = now;
    // A game may end while ticking; iterate over a copy so finishing is safe.
    auto running = games;
    for (auto& game : running) game->tick(elapsedMs);
    games.erase(std::remove_if(games.begin(), games.end(), [](const auto& game) { return game->isFinished(); }),
                games.end());
    if (games.empty()) {
        ticking = false;
        return;
    }
    scheduleTick();
}

void GameService::stop() {
    auto running = games;
    for (auto& game : running) game->leave();
    games.clear();
    ticking = false;
    timer.cancel();
}
