#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

// Counts failed logins per address: too many within a window block the address for
// a while. Time is passed in, so tests need no waiting.
class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;

    LoginThrottle(int failuresAllowed, Clock::duration window, Clock::duration blockTime);

    bool isBlocked(const std::string& address, Clock::time_point now) const;
    void recordFailure(const std::string& address, Clock::time_point now);
    std::size_t trackedAddresses() const { return records.size(); }

private:
    struct Record {
        std::vector<Clock::time_point> failures;
        Clock::time_point blockedUntil{};
    };
    void forgetStale(Clock::time_point now);

    int failuresAllowed;
    Clock::duration window;
    Clock::duration blockTime;
    std::unordered_map<std::string, Record> records;
    std::size_t pruneThreshold = 1024;
    Clock::time_point lastSweep{};
};
