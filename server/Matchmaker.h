#pragma once

#include "GameInput.h"
#include "PlayerLink.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

// A logged-in player waiting for an opponent.
struct QueuedPlayer {
    std::weak_ptr<PlayerLink> link;
    std::int64_t accountId = 0;
    std::string name;
    // Hands the player its side of the match it was paired into.
    std::function<void(std::shared_ptr<GameInput> seat)> enterMatch;
};

// The matchmaking queue: players wait in arrival order and leave in pairs. An
// account waits at most once (an account is logged in on one connection only).
class Matchmaker {
public:
    using PairFound = std::function<void(QueuedPlayer first, QueuedPlayer second)>;

    explicit Matchmaker(PairFound pairFound);

    // False, and nothing changes, when the account is already waiting (or the
    // player is gone).
    bool join(QueuedPlayer player);
    // False when the account was not waiting.
    bool leave(std::int64_t accountId);
    bool isWaiting(std::int64_t accountId) const;
    std::size_t waitingCount() const { return waiting.size(); }

private:
    std::deque<QueuedPlayer> waiting;
    PairFound pairFound;
};
