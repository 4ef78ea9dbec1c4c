/*
 * Runs one player's falling-block board on the server. Row 0 is the bottom, and rows rise from
 * below. swap, raise and advance change the board, and each change goes through applyGravity, then
 * resolveMatches, then timed clears in vanishDueClears, which can chain. advance splits time at
 * each clear ending, hold ending or rise so they happen in order, and it lands queued garbage as
 * slabs once no clear is pending. feed gathers the states the caller takes through takeState, and
 * liveState builds a snapshot from board, nextRow, score, cursor and chain.
 */
#include "BoardEngine.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <utility>

static_assert(BoardEngine::Rows == GSO::Rows && BoardEngine::Columns == GSO::Columns,
              "the engine's board must be the board on the wire");

namespace {
// Row and column offsets of the four orthogonal neighbours.
constexpr int StepsToNeighbours[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
}

BoardEngine::BoardEngine(std::uint32_t seed) : random(seed) {
    for (int row = 0; row < StartingRows; ++row)
        for (int column = 0; column < Columns; ++column)
            board[row][column] = colourWithoutRunAt(row, column);
    drawNextRow();
    // The first countdown uses the interval for zero play time.
    countdownMs = riseIntervalMs();
}

bool BoardEngine::inRange(int row, int column) {
    return row >= 0 && row < Rows && column >= 0 && column < Columns;
}

bool BoardEngine::isMatchable(int row, int column) const {
    if (!inRange(row, column) || clearing[row][column]) return false;
    int value = board[row][column];
    return value >= 1 && value <= RandomBlocks::Colours;
}

bool BoardEngine::risesHeld() const {
    return holdMs > 0 || !clears.empty();
}

int BoardEngine::riseIntervalMs() const {
    if (playMs >= FastRiseAfterMs) return FastRiseMs;
    if (playMs >= MediumRiseAfterMs) return MediumRiseMs;
    return SlowRiseMs;
}

// A random colour that completes no run of three through this cell with the
// matchable blocks around it.
int BoardEngine::colourWithoutRunAt(int row, int column) {
    std::array<bool, RandomBlocks::Colours + 1> allowed;
    allowed.fill(true);
    // Two equal matchable cells that would form a run of three with this cell forbid their colour
    // here. The six pairs cover this cell at the start, middle and end of a horizontal and of a
    // vertical run.
    auto forbidPair = [&](int rowA, int columnA, int rowB, int columnB) {
        if (isMatchable(rowA, columnA) && isMatchable(rowB, columnB) &&
            board[rowA][columnA] == board[rowB][columnB])
            allowed[board[rowA][columnA]] = false;
    };
    forbidPair(row, column - 2, row, column - 1);
    forbidPair(row, column - 1, row, column + 1);
    forbidPair(row, column + 1, row, column + 2);
    forbidPair(row - 2, column, row - 1, column);
    forbidPair(row - 1, column, row + 1, column);
    forbidPair(row + 1, column, row + 2, column);
    return random.colourAmong(allowed);
}

// The next row enters at row 0 under today's rows 0 and 1, so it must not
// line up three with them, nor three within itself.
void BoardEngine::drawNextRow() {
    for (int column = 0; column < Columns; ++column) {
        std::array<bool, RandomBlocks::Colours + 1> allowed;
        allowed.fill(true);
        // The two colours just picked to the left are checked so the new row holds no
        // three-in-a-row of its own.
        if (column >= 2 && nextRow[column - 1] == nextRow[column - 2]) allowed[nextRow[column - 1]] = false;
        // Today's rows 0 and 1 become rows 1 and 2 above the new cell, so an equal matchable pair
        // there forbids that colour.
        if (isMatchable(0, column) && isMatchable(1, column) && board[0][column] == board[1][column])
            allowed[board[0][column]] = false;
        nextRow[column] = random.colourAmong(allowed);
    }
}

bool BoardEngine::swap(int row, int column, int otherRow, int otherColumn) {
    if (over || !inRange(row, column) || !inRange(otherRow, otherColumn)) return false;
    // The cells must be orthogonal neighbours, for example (2,3) with (2,4) or (3,3), but not
    // (3,4).
    if (std::abs(row - otherRow) + std::abs(column - otherColumn) != 1) return false;
    if (clearing[row][column] || clearing[otherRow][otherColumn]) return false;
    int& first = board[row][column];
    int& second = board[otherRow][otherColumn];
    if (first == Garbage || second == Garbage) return false;
    if (first == Empty && second == Empty) return false;
    bool vertical = column == otherColumn;
    // A vertical swap with an empty cell is refused, while a horizontal one may move a block
    // sideways into empty space, where gravity then drops it.
    if (vertical && (first == Empty || second == Empty)) return false;
    std::swap(first, second);
    applyGravity();
    resolveMatches(MatchCause::Move);
    return true;
}

bool BoardEngine::raise() {
    if (over || risesHeld()) return false;
    return rise();
}

bool BoardEngine::setCursor(int column, int row) {
    // Takes (column, row), unlike swap and setCell, which take (row, column).
    if (over || !inRange(row, column)) return false;
    cursorColumn = column;
    cursorRow = row;
    return true;
}

void BoardEngine::holdRises(int milliseconds) {
    if (over || milliseconds <= 0) return;
    // Overlapping holds do not add up: the longer one wins.
    holdMs = std::max(holdMs, milliseconds);
}

// Time is cut at every event (a clear ending, the hold ending, a rise) so
// events happen in order and each rise shows in a state of its own.
void BoardEngine::advance(int milliseconds) {
    if (over || milliseconds < 0) return;
    int remaining = milliseconds;
    while (true) {
        // Due events run first, so a call with 0 ms only settles events that are already due.
        runDueEvents();
        if (over || remaining == 0) return;
        // step never goes past remaining, so the last pass ends exactly at the requested time.
        int step = timeToNextEvent(remaining);
        passTime(step);
        remaining -= step;
    }
}

// Loops because a vanish or a rise can start new clears or make another event due at once. Garbage
// lands only once no clear is pending, even while rises are held.
void BoardEngine::runDueEvents() {
    while (!over) {
        bool clearDue = std::any_of(clears.begin(), clears.end(),
                                    [](const ClearGroup& group) { return group.remainingMs <= 0; });
        if (clearDue) {
            vanishDueClears();
        } else if (!risesHeld() && countdownMs <= 0) {
            rise();
        } else {
            // Garbage lands even while rises are held, as long as no clear is pending.
            if (clears.empty()) landGarbage();
            return;
        }
    }
}

int BoardEngine::timeToNextEvent(int limit) const {
    int step = limit;
    for (const ClearGroup& group : clears)
        step = std::min(step, group.remainingMs);
    if (holdMs > 0)
        step = std::min(step, holdMs);
    else if (clears.empty())
        step = std::min(step, countdownMs);
    // Never below 1, so every pass of advance uses up time and the loop ends even when a timer
    // already reads zero or less.
    return std::max(step, 1);
}

void BoardEngine::passTime(int milliseconds) {
    for (ClearGroup& group : clears)
        group.remainingMs -= milliseconds;
    if (holdMs > 0) {
        // The start hold is not play time: the rise speed-up counts from its end.
        holdMs = std::max(0, holdMs - milliseconds);
        return;
    }
    playMs += milliseconds;
    // A pending clear stops the rise countdown but not play time.
    if (clears.empty()) countdownMs -= milliseconds;
}

bool BoardEngine::rise() {
    // Any block in the top row ends the game instead of being pushed off the board.
    for (int column = 0; column < Columns; ++column) {
        if (board[Rows - 1][column] != Empty) {
            over = true;
            return false;
        }
    }
    // A state may carry one rise, and cleared cells only where they were found.
    if (feed.hasUnshownRise() || feed.hasUnshownClear()) feed.cut(liveState());
    for (int row = Rows - 1; row > 0; --row) {
        for (int column = 0; column < Columns; ++column) {
            board[row][column] = board[row - 1][column];
            clearing[row][column] = clearing[row - 1][column];
            slabOf[row][column] = slabOf[row - 1][column];
        }
    }
    for (int column = 0; column < Columns; ++column) {
        board[0][column] = nextRow[column];
        clearing[0][column] = false;
        slabOf[0][column] = 0;
    }
    // Pending clear groups keep their cells' positions by moving up one row with the board.
    for (ClearGroup& group : clears)
        for (CellPosition& cellPosition : group.cells)
            ++cellPosition.row;
    drawNextRow();
    // The cursor follows its blocks up and is clamped at the top row.
    cursorRow = std::min(Rows - 1, cursorRow + 1);
    ++risenRows;
    feed.noteRose();
    countdownMs = riseIntervalMs();
    // The new bottom row is drawn to match nothing, but the rows above it may now line up.
    resolveMatches(MatchCause::Move);
    return true;
}

void BoardEngine::vanishDueClears() {
    // The state that lists these cells must still show them.
    if (feed.hasUnshownClear()) feed.cut(liveState());
    // Groups still counting down stay in front in their old order, and the due groups gathered at
    // the back are emptied and erased.
    auto due = std::stable_partition(clears.begin(), clears.end(),
                                     [](const ClearGroup& group) { return group.remainingMs > 0; });
    for (auto group = due; group != clears.end(); ++group) {
        for (const CellPosition& cleared : group->cells) {
            board[cleared.row][cleared.column] = Empty;
            clearing[cleared.row][cleared.column] = false;
        }
    }
    clears.erase(due, clears.end());
    applyGravity();
    resolveMatches(MatchCause::Fall);
    // The chain ends only when no clear group is left pending.
    if (clears.empty()) chain = 0;
}

// Falls happen at once: loose blocks drop one row per pass, a garbage slab
// drops as one piece while nothing under any of its cells holds it, until
// nothing moves. Clearing blocks stay where they are and hold up what rests
// on them.
void BoardEngine::applyGravity() {
    bool moved = true;
    while (moved) {
        moved = false;
        for (int row = 1; row < Rows; ++row) {
            for (int column = 0; column < Columns; ++column) {
                // Only matchable blocks fall one by one, so clearing blocks and garbage stay put
                // here, and garbage moves only as whole slabs below.
                if (!isMatchable(row, column) || board[row - 1][column] != Empty) continue;
                board[row - 1][column] = board[row][column];
                board[row][column] = Empty;
                moved = true;
            }
        }
        std::vector<int> slabs;
        for (const auto& rowOfSlabs : slabOf)
            for (int slab : rowOfSlabs)
                if (slab != 0 && std::find(slabs.begin(), slabs.end(), slab) == slabs.end())
                    slabs.push_back(slab);
        for (int slab : slabs) {
            if (!slabCanFall(slab)) continue;
            // Scanning from the bottom row up moves each slab cell after the one under it, so the
            // slab stays in one piece.
            for (int row = 1; row < Rows; ++row) {
                for (int column = 0; column < Columns; ++column) {
                    if (slabOf[row][column] != slab) continue;
                    board[row - 1][column] = Garbage;
                    slabOf[row - 1][column] = slab;
                    board[row][column] = Empty;
                    slabOf[row][column] = 0;
                }
            }
            moved = true;
        }
    }
}

bool BoardEngine::slabCanFall(int slab) const {
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            if (slabOf[row][column] != slab) continue;
            if (row == 0) return false;
            // A cell below that belongs to the same slab does not hold the slab up, because that
            // cell moves with it.
            if (board[row - 1][column] != Empty && slabOf[row - 1][column] != slab) return false;
        }
    }
    return true;
}

void BoardEngine::resolveMatches(MatchCause cause) {
    std::vector<CellPosition> cells = findRuns();
    if (cells.empty()) return;
    // A match after a fall extends the chain and scores at its link. A match from a move or rise
    // scores at link 1 and starts a chain at 1 if none is running.
    int link = 1;
    if (cause == MatchCause::Fall) {
        link = ++chain;
    } else if (chain == 0) {
        chain = 1;
    }
    for (const CellPosition& matched : cells)
        clearing[matched.row][matched.column] = true;
    clears.push_back(ClearGroup{cells, ClearDelayMs});
    feed.noteCleared(cells);

    const std::int64_t blocks = static_cast<std::int64_t>(cells.size());
    // For example, 4 blocks at link 2 score 10*4*2 + 20*1 = 100, and 3 blocks at link 1 score 30.
    addScore(10 * blocks * link + 20 * std::max<std::int64_t>(0, blocks - 3));
    int earned = 0;
    if (blocks >= ComboSize) earned += static_cast<int>(blocks) - 1;
    if (link >= 2) earned += GarbagePerChainLink;
    // Garbage owed to the opponent is capped at one full board.
    outgoingGarbage = std::min(outgoingGarbage + earned, Rows * Columns);

    convertGarbageTouching(cells);
}

// Every matchable block in a horizontal or vertical run of three or more,
// once each, bottom row first.
std::vector<CellPosition> BoardEngine::findRuns() const {
    bool inRun[Rows][Columns] = {};
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            if (!isMatchable(row, column)) continue;
            int value = board[row][column];
            int end = column;
            // Runs are extended only rightward and upward from each cell. inRun lets a cell found
            // by several runs, or by a row and a column at once, be listed once.
            while (end + 1 < Columns && isMatchable(row, end + 1) && board[row][end + 1] == value)
                ++end;
            if (end - column >= 2)
                for (int c = column; c <= end; ++c)
                    inRun[row][c] = true;
            end = row;
            while (end + 1 < Rows && isMatchable(end + 1, column) && board[end + 1][column] == value)
                ++end;
            if (end - row >= 2)
                for (int r = row; r <= end; ++r)
                    inRun[r][column] = true;
        }
    }
    std::vector<CellPosition> cells;
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column)
            if (inRun[row][column]) cells.push_back(CellPosition{row, column});
    return cells;
}

// A clear beside a garbage block turns that block's whole slab into ordinary
// colours. They are not part of this match: they are chosen to line up with
// nothing in place, and can only match once blocks move again.
void BoardEngine::convertGarbageTouching(const std::vector<CellPosition>& cleared) {
    std::vector<int> touched;
    for (const CellPosition& clearedCell : cleared) {
        for (const auto& step : StepsToNeighbours) {
            int row = clearedCell.row + step[0];
            int column = clearedCell.column + step[1];
            // Slab ids are gathered once each, so a slab touched by several cleared cells is
            // converted once.
            if (!inRange(row, column) || slabOf[row][column] == 0) continue;
            if (std::find(touched.begin(), touched.end(), slabOf[row][column]) == touched.end())
                touched.push_back(slabOf[row][column]);
        }
    }
    if (touched.empty()) return;
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            if (std::find(touched.begin(), touched.end(), slabOf[row][column]) == touched.end()) continue;
            // The slab id is cleared before the colour is picked, and cells are coloured in scan
            // order, so each colour only avoids runs with cells already converted or matchable.
            slabOf[row][column] = 0;
            board[row][column] = colourWithoutRunAt(row, column);
        }
    }
}

// Queued garbage lands as one slab: whole rows of eight, then the rest from
// the left on top, resting on the highest column it covers.
void BoardEngine::landGarbage() {
    if (incomingGarbage <= 0 || over) return;
    const int blocks = incomingGarbage;
    incomingGarbage = 0;
    const int fullRows = blocks / Columns;
    const int rest = blocks % Columns;
    // With any full row, the bottom layer spans every column. Otherwise only the leftmost rest
    // columns are covered, and only those set where the slab rests.
    const int bottomWidth = fullRows > 0 ? Columns : rest;
    int bottom = 0;
    for (int column = 0; column < bottomWidth; ++column)
        bottom = std::max(bottom, columnTop(column));
    // For example, 2*Columns + 3 blocks make two full layers and a top layer of the 3 leftmost
    // cells, on the highest top among all columns.
    const int slab = nextSlabId++;
    const int slabRows = fullRows + (rest > 0 ? 1 : 0);
    for (int layer = 0; layer < slabRows; ++layer) {
        const int row = bottom + layer;
        const int width = layer < fullRows ? Columns : rest;
        if (row >= Rows) {
            // Layers already placed stay on the board when the game ends here.
            over = true; // topped out: the slab does not fit under the ceiling
            return;
        }
        for (int column = 0; column < width; ++column) {
            board[row][column] = Garbage;
            slabOf[row][column] = slab;
        }
    }
}

// Returns the first empty row above the column's highest block, or 0 when the column is empty.
int BoardEngine::columnTop(int column) const {
    for (int row = Rows - 1; row >= 0; --row)
        if (board[row][column] != Empty) return row + 1;
    return 0;
}

void BoardEngine::addScore(std::int64_t amount) {
    const std::int64_t total = static_cast<std::int64_t>(points) + amount;
    // The sum is done in 64 bits and clamped, so the score stops at the sf::Int32 maximum instead
    // of wrapping.
    points = static_cast<sf::Int32>(std::min<std::int64_t>(total, std::numeric_limits<sf::Int32>::max()));
}

int BoardEngine::takeOutgoingGarbage() {
    // Taking resets the count, so each earned block is handed out once.
    int earned = outgoingGarbage;
    outgoingGarbage = 0;
    return earned;
}

void BoardEngine::receiveGarbage(int blocks) {
    if (over || blocks <= 0) return;
    // More than a board's worth tops out just the same.
    incomingGarbage = static_cast<int>(std::min<std::int64_t>(
        static_cast<std::int64_t>(incomingGarbage) + blocks, Rows * Columns + Columns));
}

void BoardEngine::setCell(int row, int column, int value) {
    // Values outside Empty to Garbage are ignored. Each accepted value also ends any clearing and
    // slab membership of that cell.
    if (!inRange(row, column) || value < Empty || value > Garbage) return;
    board[row][column] = value;
    clearing[row][column] = false;
    slabOf[row][column] = 0;
    if (value != Garbage) return;
    // Garbage laid beside garbage is one slab with it, whichever was laid first.
    int slab = 0;
    for (const auto& step : StepsToNeighbours) {
        const int neighbourRow = row + step[0];
        const int neighbourColumn = column + step[1];
        if (!inRange(neighbourRow, neighbourColumn)) continue;
        const int neighbour = slabOf[neighbourRow][neighbourColumn];
        if (neighbour == 0 || neighbour == slab) continue;
        if (slab == 0) {
            slab = neighbour;
            continue;
        }
        // A second neighbouring slab is renumbered into the first. For example, a garbage cell set
        // between slab 3 on the left and slab 5 on the right turns every cell of 5 into 3.
        for (auto& rowOfSlabs : slabOf)
            for (int& other : rowOfSlabs)
                if (other == neighbour) other = slab;
    }
    // A garbage cell with no garbage neighbour starts a slab of its own.
    slabOf[row][column] = slab != 0 ? slab : nextSlabId++;
}

int BoardEngine::cell(int row, int column) const {
    // Cells off the board read as Empty.
    return inRange(row, column) ? board[row][column] : Empty;
}

bool BoardEngine::isClearing(int row, int column) const {
    return inRange(row, column) && clearing[row][column];
}

GSO BoardEngine::liveState() const {
    GSO state;
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column)
            state.board[row][column] = board[row][column];
    for (int column = 0; column < Columns; ++column)
        state.nextRow[column] = nextRow[column];
    state.score = points;
    state.cursorColumn = cursorColumn;
    state.cursorRow = cursorRow;
    state.riseCountdownMs = countdownMs;
    state.riseHeld = risesHeld();
    state.chainCount = chain;
    // multiplier stays 0 until a chain reaches its second link.
    state.multiplier = chain >= 2 ? chain : 0;
    return state;
}

bool BoardEngine::hasPendingState() const {
    // Both methods pass the current snapshot to feed.
    return feed.hasPending(liveState());
}

GSO BoardEngine::takeState() {
    return feed.take(liveState());
}
