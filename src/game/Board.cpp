/*
 * Implements the offline board's rules over a grid of rectangle shapes whose colours are the only
 * state. A cell is empty when its fill is transparent, and its colour index comes from matching
 * its outline against the colour table. A swap exchanges two cells' colours, then checkAround
 * probes the moved cell and its four neighbours and records runs in two parallel queues, which
 * clearRecorded empties. applyGravity compacts the columns and calls resolveAll, and resolveAll
 * rescans the whole grid and calls gravity again after any clear, so chains run until a scan finds
 * nothing. Score grows inside every probe, so the constructor resets it after the deal.
 */
#include "game/Board.h"

#include <cstdlib>
#include <utility>

namespace {
// The position in this table is the colour index used by setBlock, colourIndexAt and paintBlock.
const sf::Color blockColours[5] = {
    sf::Color(50, 205, 50),  // green
    sf::Color(0, 0, 128),    // blue
    sf::Color(255, 0, 0),    // red
    sf::Color(148, 0, 211),  // purple
    sf::Color(255, 140, 0),  // orange
};
constexpr sf::Uint8 blockFillAlpha = 200;
// A negative thickness draws the outline inside the cell, so neighbouring cells never overlap.
constexpr float cellOutline = -2.f;
} // namespace

// A null randomSource is replaced by rand(), so fillRandom can always call it.
Board::Board(int windowWidth, int windowHeight, std::function<int()> randomSource)
    : windowWidth(windowWidth), windowHeight(windowHeight),
      randomSource(randomSource ? std::move(randomSource) : [] { return std::rand(); }) {
    // For a 1920 by 1080 window the board's top-left corner is at (760, 290).
    const float left = static_cast<float>(windowWidth / 2 - width / 2);
    const float top = static_cast<float>(windowHeight / 2 - height / 2);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            sf::RectangleShape& cell = cells[row][column];
            cell.setSize({static_cast<float>(blockSize), static_cast<float>(blockSize)});
            cell.setPosition(left + static_cast<float>(blockSize * column),
                             top + static_cast<float>(blockSize * row));
            // Rows 10 to 19 are dealt full and rows 0 to 9 start empty.
            if (row >= rows / 2)
                fillRandom(cell);
            else
                paintEmpty(cell);
        }
    }
    resolveAll();
    // Runs that happened to be dealt are cleared, but they are not the player's points.
    score = 0;
}

sf::Color Board::blockColor(int colourIndex) { return blockColours[colourIndex]; }

// The outline keeps the table colour exactly; only the fill is made partly transparent.
void Board::paintBlock(sf::RectangleShape& cell, int colourIndex) {
    sf::Color colour = blockColours[colourIndex];
    cell.setOutlineColor(colour);
    colour.a = blockFillAlpha;
    cell.setFillColor(colour);
    cell.setOutlineThickness(cellOutline);
}

void Board::paintEmpty(sf::RectangleShape& cell) {
    cell.setFillColor(sf::Color::Transparent);
    cell.setOutlineColor(sf::Color::Transparent);
    cell.setOutlineThickness(cellOutline);
}

void Board::fillRandom(sf::RectangleShape& cell) {
    // The remainder is taken as non-negative so any source of ints is safe.
    paintBlock(cell, ((randomSource() % 5) + 5) % 5);
}

// Unlike exchangeColours, this also copies the thickness, because its callers move a block into a
// cell that may have been painted either way.
void Board::copyLook(const sf::RectangleShape& from, sf::RectangleShape& to) {
    to.setFillColor(from.getFillColor());
    to.setOutlineColor(from.getOutlineColor());
    to.setOutlineThickness(from.getOutlineThickness());
}

void Board::exchangeColours(sf::RectangleShape& first, sf::RectangleShape& second) {
    const sf::Color fill = first.getFillColor();
    const sf::Color outline = first.getOutlineColor();
    first.setFillColor(second.getFillColor());
    first.setOutlineColor(second.getOutlineColor());
    second.setFillColor(fill);
    second.setOutlineColor(outline);
}

bool Board::inGrid(int column, int row) const {
    return column >= 0 && column < columns && row >= 0 && row < rows;
}

bool Board::isEmpty(int column, int row) const {
    // Does no bounds check, so column and row must already be inside the grid.
    return cells[row][column].getFillColor() == sf::Color::Transparent;
}

bool Board::holdsColour(int column, int row, const sf::Color& fill) const {
    return inGrid(column, row) && cells[row][column].getFillColor() == fill;
}

// Inverse of the layout: with a 1920-wide window, x = 760 gives column 0 and x = 785 gives column
// 1.
int Board::columnAt(int x) const { return (width / 2 + x - windowWidth / 2) / blockSize; }

int Board::rowAt(int y) const { return (height / 2 + y - windowHeight / 2) / blockSize; }

sf::RectangleShape Board::getCell(int column, int row) const { return cells[row][column]; }

void Board::setBlock(int column, int row, int colourIndex) {
    if (colourIndex == noBlock)
        paintEmpty(cells[row][column]);
    else
        paintBlock(cells[row][column], colourIndex);
}

// Compares the outline, because it holds the table colour unchanged while the fill has its alpha
// lowered.
int Board::colourIndexAt(int column, int row) const {
    if (isEmpty(column, row)) return noBlock;
    for (int index = 0; index < 5; ++index)
        if (cells[row][column].getOutlineColor() == blockColours[index]) return index;
    return noBlock;
}

void Board::swapUp(int x, int y) {
    const int column = columnAt(x);
    const int row = rowAt(y);
    if (!inGrid(column, row) || row == 0) return;
    // A block can be pulled down but never lifted into empty space.
    if (isEmpty(column, row - 1)) return;
    // The selected block now sits at row - 1, so the probes start there and also cover its old
    // cell below.
    exchangeColours(cells[row][column], cells[row - 1][column]);
    checkAround(column, row - 1);
}

void Board::swapDown(int x, int y) {
    const int column = columnAt(x);
    const int row = rowAt(y);
    if (!inGrid(column, row) || row + 1 == rows) return;
    // An empty selected cell is not moved down, so a gap is never pushed under a block.
    if (isEmpty(column, row)) return;
    exchangeColours(cells[row][column], cells[row + 1][column]);
    checkAround(column, row + 1);
}

void Board::swapLeft(int x, int y) { swapSideways(x, y, -1); }

void Board::swapRight(int x, int y) { swapSideways(x, y, 1); }

void Board::swapSideways(int x, int y, int step) {
    const int column = columnAt(x);
    const int row = rowAt(y);
    const int other = column + step;
    if (!inGrid(column, row) || !inGrid(other, row)) return;
    exchangeColours(cells[row][column], cells[row][other]);
    // A block moved beside a gap falls, and its old column closes up.
    if (isEmpty(column, row) || isEmpty(other, row)) applyGravity();
    checkAround(other, row);
}

// Each row takes the look of the row below; row 0's previous content is overwritten, and the new
// bottom row is random before the grid is resolved.
void Board::raiseRow() {
    for (int row = 0; row < rows - 1; ++row)
        for (int column = 0; column < columns; ++column) copyLook(cells[row + 1][column], cells[row][column]);
    for (int column = 0; column < columns; ++column) fillRandom(cells[rows - 1][column]);
    resolveAll();
}

bool Board::isTopRowOccupied() {
    for (int column = 0; column < columns; ++column)
        if (!isEmpty(column, 0)) topReached = true;
    return topReached;
}

// A cell can be recorded more than once; clearing it again just repaints it empty.
void Board::record(int column, int row) {
    matchRows.push(row);
    matchColumns.push(column);
    matchFound = true;
}

// Every probe scores what it sees, so a run's points depend on how many of its
// cells are probed: a full scan gives 150, 240 and 330 for runs of 3, 4 and 5.
void Board::checkCell(int column, int row) {
    // checkAround probes neighbours that may lie off the board or be empty; these stop here.
    if (!inGrid(column, row) || isEmpty(column, row)) return;
    const sf::Color colour = cells[row][column].getFillColor();
    const auto same = [&](int c, int r) { return holdsColour(c, r, colour); };

    // The cell is the middle of a run; the two extra checks find a run of up to five centred here.
    if (same(column - 1, row) && same(column + 1, row)) {
        record(column, row);
        record(column + 1, row);
        record(column - 1, row);
        score += 50;
        if (same(column + 2, row)) {
            record(column + 2, row);
            score += 20;
        }
        if (same(column - 2, row)) {
            record(column - 2, row);
            score += 20;
        }
    } else if (same(column + 1, row) && same(column + 2, row)) {
        record(column, row);
        record(column + 1, row);
        record(column + 2, row);
        score += 50;
    } else if (same(column - 1, row) && same(column - 2, row)) {
        record(column, row);
        record(column - 1, row);
        record(column - 2, row);
        score += 50;
    }

    // Vertical runs are checked separately, so a cell in both a row and a column run scores for
    // both.
    if (same(column, row - 1) && same(column, row + 1)) {
        record(column, row);
        record(column, row + 1);
        record(column, row - 1);
        score += 50;
        if (same(column, row + 2)) {
            record(column, row + 2);
            score += 20;
        }
        if (same(column, row - 2)) {
            record(column, row - 2);
            score += 20;
        }
    } else if (same(column, row + 1) && same(column, row + 2)) {
        record(column, row);
        record(column, row + 1);
        record(column, row + 2);
        score += 50;
    } else if (same(column, row - 1) && same(column, row - 2)) {
        record(column, row);
        record(column, row - 1);
        record(column, row - 2);
        score += 50;
    }
}

void Board::checkAround(int column, int row) {
    checkCell(column, row);
    checkCell(column - 1, row);
    checkCell(column + 1, row);
    checkCell(column, row - 1);
    checkCell(column, row + 1);
    // matchFound is set only by record, so a swap that forms no run leaves the board untouched.
    if (matchFound) {
        clearRecorded();
        applyGravity();
    }
}

void Board::clearRecorded() {
    while (!matchRows.empty()) {
        paintEmpty(cells[matchRows.front()][matchColumns.front()]);
        matchRows.pop();
        matchColumns.pop();
    }
    matchFound = false;
}

// Each empty cell takes the nearest block above it. Working bottom-up leaves the vacated cell
// empty for a later, higher row to fill, so a whole column drops in one pass.
void Board::applyGravity() {
    // Bottom-up, so each column ends compact; row 0 is never pulled down.
    for (int row = rows - 1; row >= 1; --row) {
        for (int column = 0; column < columns; ++column) {
            if (!isEmpty(column, row)) continue;
            for (int above = row - 1; above >= 1; --above) {
                if (isEmpty(column, above)) continue;
                copyLook(cells[above][column], cells[row][column]);
                paintEmpty(cells[above][column]);
                break;
            }
        }
    }
    // Gravity and resolveAll call each other; the recursion ends on a scan that records nothing.
    resolveAll();
}

void Board::resolveAll() {
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) checkCell(column, row);
    if (matchFound) {
        clearRecorded();
        // Gravity scans again, so chains resolve until a scan finds nothing.
        applyGravity();
    }
}
