#pragma once

#include "RandomBlocks.h"
#include "StateFeed.h"

#include "net/GSO.h"

#include <SFML/Config.hpp>

#include <cstdint>
#include <vector>

// One player's board of the server-run game: 8 columns by 20 rows, row 0 at
// the bottom. Block values: 0 empty, 1..5 colours, 6 garbage. No sockets, no
// threads, no wall time: time only passes through advance(), chance only
// through the seed.
//
// Chains: `chainCount` is the link of the chain in progress. A match made by a
// swap or a rise starts a chain at 1 (or leaves a running chain as it is);
// every match formed by blocks falling after a clear adds a link. It goes back
// to 0 once no cleared block is left on the board. `multiplier` is the chain
// link from 2 on, else 0.
//
// Score per match of n blocks at chain link k: 10 * n * k, plus 20 for every
// block beyond the third (4 blocks at once: +20, 5: +40, ...).
//
// Garbage earned per match: n - 1 blocks for a combo of n >= 4, plus 6 for a
// match at chain link 2 or higher.
class BoardEngine {
public:
    static constexpr int Rows = 20, Columns = 8;
    static constexpr int Empty = 0;
    static constexpr int Garbage = 6;
    static constexpr int StartingRows = 6;
    // Cleared blocks stay this long (the client blinks them) before they vanish.
    static constexpr int ClearDelayMs = 2000;
    static constexpr int SlowRiseMs = 10000;
    static constexpr int MediumRiseMs = 6000;
    static constexpr int FastRiseMs = 3000;
    static constexpr int MediumRiseAfterMs = 60000;
    static constexpr int FastRiseAfterMs = 120000;
    static constexpr int ComboSize = 4;
    static constexpr int GarbagePerChainLink = 6;

    explicit BoardEngine(std::uint32_t seed);

    // Refused (false, nothing changes) out of range, for cells that are not
    // orthogonal neighbours, for a clearing or garbage cell, for two empty
    // cells, and after the game is over. Sideways a block may swap with an
    // empty cell and then falls. Vertically both cells must hold blocks: a
    // block is never lifted into empty space.
    bool swap(int row, int column, int otherRow, int otherColumn);
    // Pushes a row at once and restarts the countdown. False when over, when
    // the rise tops out, or while rises are held (clears pending, start hold).
    bool raise();
    bool setCursor(int column, int row);
    void advance(int milliseconds);
    // Rises and the countdown wait this long; clears still run. A shorter hold
    // never cuts a longer one short.
    void holdRises(int milliseconds);
    bool isOver() const { return over; }
    sf::Int32 score() const { return points; }

    bool hasPendingState() const;
    GSO takeState();

    int takeOutgoingGarbage();
    // Queued; lands as one slab at the next moment no clear is pending.
    void receiveGarbage(int blocks);
    int queuedGarbage() const { return incomingGarbage; }

    // Lays out a hand-made board (tests). Touching garbage cells form one slab.
    void setCell(int row, int column, int value);
    int cell(int row, int column) const;
    bool isClearing(int row, int column) const;

    int riseCountdownMs() const { return countdownMs; }
    int chainCount() const { return chain; }
    int rowsRisen() const { return risenRows; }

private:
    enum class MatchCause { Move, Fall };

    struct ClearGroup {
        std::vector<CellPosition> cells;
        int remainingMs = ClearDelayMs;
    };

    static bool inRange(int row, int column);
    bool isMatchable(int row, int column) const;
    bool risesHeld() const;
    int riseIntervalMs() const;
    int colourWithoutRunAt(int row, int column);
    void drawNextRow();

    void runDueEvents();
    int timeToNextEvent(int limit) const;
    void passTime(int milliseconds);

    bool rise();
    void vanishDueClears();
    void applyGravity();
    bool slabCanFall(int slab) const;
    void resolveMatches(MatchCause cause);
    std::vector<CellPosition> findRuns() const;
    void convertGarbageTouching(const std::vector<CellPosition>& cleared);
    void landGarbage();
    int columnTop(int column) const;
    void addScore(std::int64_t amount);

    GSO liveState() const;

    RandomBlocks random;
    StateFeed feed;
    int board[Rows][Columns] = {};
    bool clearing[Rows][Columns] = {};
    int slabOf[Rows][Columns] = {}; // 0 for anything but garbage
    int nextSlabId = 1;
    int nextRow[Columns] = {};
    std::vector<ClearGroup> clears;
    int cursorColumn = 3;
    int cursorRow = 9;
    sf::Int32 points = 0;
    int chain = 0;
    int countdownMs = 0;
    int holdMs = 0;
    std::int64_t playMs = 0;
    int risenRows = 0;
    int outgoingGarbage = 0;
    int incomingGarbage = 0;
    bool over = false;
};
