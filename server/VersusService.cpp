/*
 * Creates and runs versus matches on the io_context. startMatch builds a match from two queued
 * players, seats both and starts the shared tick timer if it is idle. Each tick advances every
 * match by the same elapsed time and drops finished ones; the timer stops when none remain. A
 * match reports its end through matchFinished, which logs it and records both results, sending
 * each player new stats once stored. stop abandons every match and cancels the timer.
 */
#include "VersusService.h"

#include "ServerLog.h"
#include "VersusSeat.h"

#include "net/Protocol.h"

#include <algorithm>

VersusService::VersusService(asio::io_context& io, const ServerSettings& settings, AccountService& accounts)
    : io(io), settings(settings), accounts(accounts), timer(io) {}

void VersusService::startMatch(QueuedPlayer first, QueuedPlayer second) {
    ServerLog::line("match start: " + first.name + " vs " + second.name);
    // A fixed seed from settings makes every match deal the same board; both boards of one match
    // share the seed either way.
    const std::uint32_t seed = settings.fixedGameSeed ? *settings.fixedGameSeed : seedSource();
    auto match = std::make_shared<VersusMatch>(
        std::array<VersusMatch::Player, VersusMatch::Sides>{
            VersusMatch::Player{first.link, first.accountId, first.name},
            VersusMatch::Player{second.link, second.accountId, second.name}},
        seed, settings.heartbeatMs,
        [this](const VersusMatch& finished, const VersusMatch::Result& result) { matchFinished(finished, result); });
    matches.push_back(match);
    // Seats first: whatever a player does from the first message on reaches the match.
    first.enterMatch(std::make_shared<VersusSeat>(match, 0));
    second.enterMatch(std::make_shared<VersusSeat>(match, 1));
    match->start();
    // Only one timer chain runs. ticking stays true until a tick finds no matches or stop is
    // called.
    if (!ticking) {
        ticking = true;
        // Restarted here so the first tick measures from this match's start, not from when the
        // timer last stopped.
        lastTick = std::chrono::steady_clock::now();
        scheduleTick();
    }
}

void VersusService::scheduleTick() {
    timer.expires_after(settings.tickInterval);
    timer.async_wait([this](const asio::error_code& error) {
        // Cancelling delivers an error, and ticking is checked again because stop may have run
        // after the wait began.
        if (!error && ticking) tick();
    });
}

void VersusService::tick() {
    const auto now = std::chrono::steady_clock::now();
    int elapsedMs = settings.gameMsPerTick;
    // A value of 0 or less uses the real time since the previous tick: a tick 53 ms after the last
    // advances each match by 53.
    if (elapsedMs <= 0)
        elapsedMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now - lastTick).count());
    lastTick = now;
    // Ending a match may end others' connections; iterate over a copy.
    auto running = matches;
    for (auto& match : running) match->tick(elapsedMs);
    // Finished matches leave the list here, though a seat may keep one alive until its session
    // replaces it.
    matches.erase(std::remove_if(matches.begin(), matches.end(), [](const auto& match) { return match->isFinished(); }),
                  matches.end());
    if (matches.empty()) {
        ticking = false;
        return;
    }
    scheduleTick();
}

void VersusService::matchFinished(const VersusMatch& match, const VersusMatch::Result& result) {
    const VersusMatch::Player& first = match.player(0);
    const VersusMatch::Player& second = match.player(1);
    if (result.ending == VersusMatch::Ending::Abandoned) {
        ServerLog::line("match abandoned: " + first.name + " vs " + second.name);
        return;
    }
    if (result.winner == VersusMatch::NoWinner) {
        ServerLog::line("match end: " + first.name + " and " + second.name + " topped out together (draw)");
    } else {
        const VersusMatch::Player& winner = match.player(result.winner);
        const VersusMatch::Player& loser = match.player(1 - result.winner);
        ServerLog::line("match end: " + winner.name + " beat " + loser.name + " (" + loser.name +
                        (result.ending == VersusMatch::Ending::ToppedOut ? " topped out)" : " left)"));
    }
    auto tell = [](const VersusMatch::Player& player, const AccountStats& stats) {
        auto link = player.link.lock();
        // The session must still be logged in as that account, so a connection now used by another
        // account gets no stats.
        if (link && link->isLoggedInAs(player.accountId)) link->send(protocol::statsUpdate(stats));
    };
    // With NoWinner both sides are recorded as not winning. The callback copies both players,
    // since the match may be gone when the stats arrive.
    accounts.recordVersusMatch(first.accountId, result.winner == 0, second.accountId, result.winner == 1,
                               [tell, first, second](const AccountStats& firstStats, const AccountStats& secondStats) {
                                   tell(first, firstStats);
                                   tell(second, secondStats);
                               });
}

void VersusService::stop() {
    auto running = matches;
    // abandon tells the players nothing and records no result; matchFinished only logs it.
    for (auto& match : running) match->abandon();
    matches.clear();
    ticking = false;
    timer.cancel();
}
