/*
 * Keeps, for each address, the failure times inside the sliding window and an end time for any
 * block. isBlocked only reads this. recordFailure adds a failure, may set a block, and now and
 * then sweeps out addresses with nothing recent.
 */
#include "LoginThrottle.h"

#include <algorithm>

LoginThrottle::LoginThrottle(int failuresAllowed, Clock::duration window, Clock::duration blockTime)
    : failuresAllowed(failuresAllowed), window(window), blockTime(blockTime) {}

bool LoginThrottle::isBlocked(const std::string& address, Clock::time_point now) const {
    auto found = records.find(address);
    return found != records.end() && found->second.blockedUntil > now;
}

void LoginThrottle::recordFailure(const std::string& address, Clock::time_point now) {
    Record& record = records[address];
    auto& failures = record.failures;
    failures.erase(std::remove_if(failures.begin(), failures.end(),
                                  [&](Clock::time_point at) { return now - at >= window; }),
                   failures.end());
    failures.push_back(now);
    // With failuresAllowed at 3, the third failure within one window blocks the address for
    // blockTime and starts the count afresh.
    if (static_cast<int>(failures.size()) >= failuresAllowed) {
        record.blockedUntil = now + blockTime;
        failures.clear();
    }
    // Addresses that stopped failing need not be remembered. Sweeping once per window,
    // or sooner when the table has doubled, keeps the cost per failure constant on average.
    if (records.size() >= pruneThreshold || now - lastSweep >= window) {
        forgetStale(now);
        lastSweep = now;
        // After a sweep that leaves 1500 addresses, the next size-triggered sweep waits until
        // there are 3000.
        pruneThreshold = std::max<std::size_t>(1024, records.size() * 2);
    }
}

void LoginThrottle::forgetStale(Clock::time_point now) {
    for (auto it = records.begin(); it != records.end();) {
        const Record& record = it->second;
        bool recentFailure = std::any_of(record.failures.begin(), record.failures.end(),
                                         [&](Clock::time_point at) { return now - at < window; });
        // A record is removed only when none of its failures lies within the window and its block
        // has ended.
        if (!recentFailure && record.blockedUntil <= now)
            it = records.erase(it);
        else
            ++it;
    }
}
