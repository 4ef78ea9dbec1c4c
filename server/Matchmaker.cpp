/*
 * Keeps a queue of players waiting for a match and hands them to the pairFound callback two at a
 * time, in arrival order.
 */
#include "Matchmaker.h"

#include <algorithm>

Matchmaker::Matchmaker(PairFound pairFound) : pairFound(std::move(pairFound)) {}

bool Matchmaker::join(QueuedPlayer player) {
    if (player.link.expired() || isWaiting(player.accountId)) return false;
    waiting.push_back(std::move(player));
    // A player whose connection is already gone would only be paired to forfeit.
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                 [](const QueuedPlayer& queued) { return queued.link.expired(); }),
                  waiting.end());
    // Each join ends with fewer than two players waiting, so this loop pairs at most once: the
    // earlier player with the new one.
    while (waiting.size() >= 2) {
        QueuedPlayer first = std::move(waiting.front());
        waiting.pop_front();
        QueuedPlayer second = std::move(waiting.front());
        waiting.pop_front();
        pairFound(std::move(first), std::move(second));
    }
    return true;
}

bool Matchmaker::leave(std::int64_t accountId) {
    auto found = std::find_if(waiting.begin(), waiting.end(),
                              [accountId](const QueuedPlayer& queued) { return queued.accountId == accountId; });
    // Removes only the first entry for the account; join keeps an account from being queued twice.
    if (found == waiting.end()) return false;
    waiting.erase(found);
    return true;
}

bool Matchmaker::isWaiting(std::int64_t accountId) const {
    return std::any_of(waiting.begin(), waiting.end(),
                       [accountId](const QueuedPlayer& queued) { return queued.accountId == accountId; });
}
