#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Everything the server can be told at start; tests shorten the timings.
struct ServerSettings {
    unsigned short port = 5000;
    std::string bindAddress = "0.0.0.0";
    std::string databasePath = "tumblewick-server.db";

    std::chrono::milliseconds idleTimeout{30000};
    std::size_t maxFrameBytes = 1024;
    // A client that lets this much pile up unread is dropped.
    std::size_t maxQueuedBytes = 256 * 1024;

    std::chrono::milliseconds tickInterval{50};
    // 0: games advance by the real time between ticks; otherwise by this much per tick.
    int gameMsPerTick = 0;
    // A state goes out at least this often (game time) so the countdown moves.
    int heartbeatMs = 250;
    // Tests replay a known board; otherwise every game gets a random seed.
    std::optional<std::uint32_t> fixedGameSeed;

    // Failed logins from one address: this many within the window block it for a while.
    int throttleFailures = 5;
    std::chrono::seconds throttleWindow{60};
    std::chrono::seconds throttleBlock{30};
    // Account requests waiting for the worker; more are refused.
    std::size_t maxPendingAccountJobs = 64;
};

struct ParsedArguments {
    ServerSettings settings;
    bool showHelp = false;
    std::string error; // empty when the arguments were understood
};

ParsedArguments parseServerArguments(int argc, const char* const argv[]);
std::string serverUsage(const std::string& programName);
