#pragma once

#include "net/GSO.h"

#include <cstddef>
#include <deque>
#include <vector>

// Turns a running board into the states a client is sent. Every match's cells
// and every risen row appear in exactly one state; when the board is about to
// lose something a client has not seen yet (a second rise, cleared blocks
// vanishing), the engine cuts the pending state first and it waits here.
class StateFeed {
  public:
    // A caller that never takes states must not grow us without bound; past
    // this many the oldest cut is dropped.
    static constexpr std::size_t MaxCuts = 64;

    void noteCleared(const std::vector<CellPosition> &cells);
    void noteRose();
    bool hasUnshownRise() const { return pendingRose; }
    bool hasUnshownClear() const { return !pendingCleared.empty(); }

    // Freezes the pending state as the board shows it now.
    void cut(const GSO &live);
    bool hasPending(const GSO &live) const;
    GSO take(const GSO &live);

  private:
    GSO withPendingEvents(const GSO &live);
    static bool looksDifferent(const GSO &shown, const GSO &live);

    std::deque<GSO> cuts;
    std::vector<CellPosition> pendingCleared;
    bool pendingRose = false;
    GSO lastShown;
    sf::Int32 lastStateNumber = 0;
};
