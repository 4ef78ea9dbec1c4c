/*
 * Gathers cleared cells and rises between states and attaches them to the next state taken. Frozen
 * cuts are sent before the live board. take numbers states from 1 upward and remembers the last
 * one, so hasPending can tell when the live board looks different from what the client last saw.
 */
#include "StateFeed.h"

#include <algorithm>

void StateFeed::noteCleared(const std::vector<CellPosition>& cells) {
    // A cell already pending is skipped: noting cells A, then A and B, leaves A and B once each.
    for (const CellPosition& cell : cells)
        if (std::find(pendingCleared.begin(), pendingCleared.end(), cell) == pendingCleared.end())
            pendingCleared.push_back(cell);
}

void StateFeed::noteRose() { pendingRose = true; }

void StateFeed::cut(const GSO& live) {
    cuts.push_back(withPendingEvents(live));
    // Keeps at most MaxCuts. The cleared cells and rise in a dropped cut reach no client.
    if (cuts.size() > MaxCuts) cuts.pop_front();
}

bool StateFeed::hasPending(const GSO& live) const {
    return !cuts.empty() || !pendingCleared.empty() || pendingRose || looksDifferent(lastShown, live);
}

GSO StateFeed::take(const GSO& live) {
    GSO state;
    if (cuts.empty()) {
        state = withPendingEvents(live);
    } else {
        state = std::move(cuts.front());
        cuts.pop_front();
    }
    state.stateNumber = ++lastStateNumber;
    lastShown = state;
    return state;
}

GSO StateFeed::withPendingEvents(const GSO& live) {
    GSO state = live;
    state.clearedCells = std::move(pendingCleared);
    state.rose = pendingRose;
    pendingCleared.clear();
    pendingRose = false;
    return state;
}

bool StateFeed::looksDifferent(const GSO& shown, const GSO& live) {
    for (int row = 0; row < GSO::Rows; ++row)
        for (int column = 0; column < GSO::Columns; ++column)
            if (shown.board[row][column] != live.board[row][column]) return true;
    for (int column = 0; column < GSO::Columns; ++column)
        if (shown.nextRow[column] != live.nextRow[column]) return true;
    // Clients show the countdown in whole seconds, truncated.
    return shown.score != live.score || shown.cursorColumn != live.cursorColumn ||
           shown.cursorRow != live.cursorRow || shown.riseHeld != live.riseHeld ||
           shown.chainCount != live.chainCount || shown.multiplier != live.multiplier ||
           shown.riseCountdownMs / 1000 != live.riseCountdownMs / 1000;
}
