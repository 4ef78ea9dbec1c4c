#pragma once

#include "AccountService.h"
#include "Matchmaker.h"
#include "ServerSettings.h"
#include "VersusMatch.h"

#include <asio.hpp>

#include <chrono>
#include <cstddef>
#include <memory>
#include <random>
#include <vector>

// Runs the versus matches on the io thread: starts a match for every pair the
// matchmaker finds, ticks them all on one timer, and stores each result for
// both accounts before telling the players their new statistics.
class VersusService {
public:
    VersusService(asio::io_context& io, const ServerSettings& settings, AccountService& accounts);

    void startMatch(QueuedPlayer first, QueuedPlayer second);
    // Abandons every running match (no result is stored) and stops ticking.
    void stop();
    std::size_t runningMatches() const { return matches.size(); }

private:
    void scheduleTick();
    void tick();
    void matchFinished(const VersusMatch& match, const VersusMatch::Result& result);

    asio::io_context& io;
    const ServerSettings& settings;
    AccountService& accounts;
    asio::steady_timer timer;
    bool ticking = false;
    std::chrono::steady_clock::time_point lastTick;
    std::vector<std::shared_ptr<VersusMatch>> matches;
    std::random_device seedSource;
};
