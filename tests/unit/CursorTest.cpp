/*
 * Checks the selection cursor: a main square with four neighbour squares kept one cell away, its
 * column and row, and its movement limits. Two constructors are covered. The offline one centres
 * the board in the window, and the networked one is placed by a frame corner and a cell size. In
 * both, row 0 is the bottom row, so moving down lowers the row. moveRight and moveDown stop at the
 * board edge while moveLeft and moveUp do not, so callers guard those two with minX and minY, as
 * the helpers here do.
 */
#include "game/Cursor.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {
sf::Vector2f mainAt(const Cursor& cursor) { return cursor.getMain().getPosition(); }

// The four neighbours must sit one cell away from the main square.
void expectNeighboursAround(const Cursor& cursor) {
    // Works from the main square's position, so it still holds after the cursor leaves the board.
    const sf::Vector2f centre = mainAt(cursor);
    const float step = static_cast<float>(cursor.blockSize);
    EXPECT_EQ(cursor.getLeft().getPosition(), centre + sf::Vector2f(-step, 0.f));
    EXPECT_EQ(cursor.getRight().getPosition(), centre + sf::Vector2f(step, 0.f));
    EXPECT_EQ(cursor.getBelow().getPosition(), centre + sf::Vector2f(0.f, step));
    EXPECT_EQ(cursor.getAbove().getPosition(), centre + sf::Vector2f(0.f, -step));
}

// Moves as the game screen does: left and up only while inside the board.
void guardedLeft(Cursor& cursor) {
    // x equal to minX is column 0, so only a cursor to the right of it moves left.
    if (mainAt(cursor).x > static_cast<float>(cursor.minX)) cursor.moveLeft();
}
void guardedUp(Cursor& cursor) {
    if (mainAt(cursor).y > static_cast<float>(cursor.minY)) cursor.moveUp();
}
} // namespace

TEST(OfflineCursor, StartsAtTheWindowCentreOnTheTopRowOfTheDeal) {
    // A 400 x 500 board in a 1920 x 1080 window, with the cursor starting at the window centre
    // (960, 540).
    Cursor cursor(400, 500, 1920, 1080);
    EXPECT_EQ(mainAt(cursor), sf::Vector2f(960.f, 540.f));
    // (960 - 760) / 25 = 8 columns from the left. Rows count up from the bottom row at y 765, so
    // (765 - 540) / 25 = 9.
    EXPECT_EQ(cursor.column, 8);
    EXPECT_EQ(cursor.row, 9);
    EXPECT_EQ(cursor.minX, 760);
    EXPECT_EQ(cursor.minY, 290);
    // Largest offsets of the main square from minX and minY: 400 - 25 = 375 and 500 - 25 = 475.
    EXPECT_EQ(cursor.maxXOffset, 375);
    EXPECT_EQ(cursor.maxYOffset, 475);
    expectNeighboursAround(cursor);

    const sf::RectangleShape main = cursor.getMain();
    EXPECT_EQ(main.getSize(), sf::Vector2f(25.f, 25.f));
    EXPECT_EQ(main.getFillColor(), sf::Color::Transparent);
    // In SFML a negative outline thickness draws the outline inside the square.
    EXPECT_EQ(main.getOutlineThickness(), -3.f);
    EXPECT_EQ(main.getOutlineColor(), sf::Color::Black);
    for (const sf::RectangleShape& square : {cursor.getLeft(), cursor.getRight(), cursor.getBelow(), cursor.getAbove()}) {
        EXPECT_EQ(square.getOutlineThickness(), -3.f);
        // Neighbour outlines have the same width but are black at alpha 200.
        EXPECT_EQ(square.getOutlineColor(), sf::Color(0, 0, 0, 200));
        EXPECT_EQ(square.getFillColor(), sf::Color::Transparent);
    }
}

TEST(OfflineCursor, ReachesEveryCellAndNoFurther) {
    Cursor cursor(400, 500, 1920, 1080);
    // Thirty steps is more than the board needs; the guards stop at column 0 and row 19, the
    // top-left cell.
    for (int i = 0; i < 30; ++i) guardedLeft(cursor);
    for (int i = 0; i < 30; ++i) guardedUp(cursor);
    EXPECT_EQ(mainAt(cursor), sf::Vector2f(760.f, 290.f));
    EXPECT_EQ(cursor.column, 0);
    EXPECT_EQ(cursor.row, 19);

    // Sweep the board row by row; each cell is visited once and the squares keep their shape.
    std::set<std::pair<float, float>> visited;
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 16; ++column) {
            visited.insert({mainAt(cursor).x, mainAt(cursor).y});
            EXPECT_EQ(mainAt(cursor).x, 760.f + 25.f * static_cast<float>(cursor.column));
            // Row 19 is at y 290 and row 0 at y 765.
            EXPECT_EQ(mainAt(cursor).y, 765.f - 25.f * static_cast<float>(cursor.row));
            expectNeighboursAround(cursor);
            cursor.moveRight();
        }
        // moveRight ran 16 times in this row, and the last call had no effect.
        EXPECT_EQ(mainAt(cursor).x, 1135.f) << "moveRight at the last column does nothing";
        EXPECT_EQ(cursor.column, 15);
        for (int column = 0; column < 15; ++column) guardedLeft(cursor);
        // Each call lowers the row by one; once row 0 is reached, the twentieth call does nothing.
        cursor.moveDown();
    }
    // 16 x 20 = 320 distinct positions, so no two cells share one.
    EXPECT_EQ(visited.size(), 320u);
    EXPECT_EQ(mainAt(cursor), sf::Vector2f(760.f, 765.f));
    EXPECT_EQ(cursor.row, 0);
    cursor.moveDown();
    EXPECT_EQ(mainAt(cursor), sf::Vector2f(760.f, 765.f)) << "moveDown at the bottom does nothing";
    EXPECT_EQ(cursor.row, 0);
}

TEST(OfflineCursor, LeftAndUpAreLeftToTheCaller) {
    Cursor cursor(400, 500, 1920, 1080);
    // Nine unguarded moves from column 8 reach -1, and eleven from row 9 reach 20: x = 960 - 9 *
    // 25 = 735 and y = 540 - 11 * 25 = 265.
    for (int i = 0; i < 9; ++i) cursor.moveLeft();
    for (int i = 0; i < 11; ++i) cursor.moveUp();
    EXPECT_EQ(mainAt(cursor), sf::Vector2f(735.f, 265.f));
    EXPECT_EQ(cursor.column, -1);
    EXPECT_EQ(cursor.row, 20);
    expectNeighboursAround(cursor);
}

TEST(NetworkedCursor, GeometryFollowsTheFrameAndCellSize) {
    struct Case {
        int blockSize;
        float inside, outside;
    };
    // The three cell sizes give main outlines of -3, -5 and -4, and neighbour outlines of the same
    // widths drawn outward.
    for (const Case& c : {Case{25, -3.f, 3.f}, Case{40, -5.f, 5.f}, Case{34, -4.f, 4.f}}) {
        const int boardHeight = 20 * c.blockSize;
        const int boardWidth = 8 * c.blockSize;
        const float frameX = 100.5f;
        const float frameY = 900.75f;
        // The arguments are board height, board width, cell size, the main square's start position
        // and the frame corner. The cursor starts at column 3, row 9 for every size.
        Cursor cursor(boardHeight, boardWidth, c.blockSize, 300.f, 400.f, frameX, frameY);
        EXPECT_EQ(cursor.column, 3);
        EXPECT_EQ(cursor.row, 9);
        // 100.5 truncates to 100. minY is frameY less the board height minus one cell, also
        // truncated: with 25 that is 900.75 - 475 = 425.75, giving 425.
        EXPECT_EQ(cursor.minX, 100);
        EXPECT_EQ(cursor.minY, static_cast<int>(frameY - static_cast<float>(boardHeight - c.blockSize)));
        EXPECT_EQ(cursor.maxXOffset, boardWidth - c.blockSize);
        EXPECT_EQ(cursor.maxYOffset, boardHeight - c.blockSize);
        // The start position comes straight from the arguments, not from column 3 and row 9.
        EXPECT_EQ(mainAt(cursor), sf::Vector2f(300.f, 400.f));
        EXPECT_EQ(cursor.getMain().getSize(), sf::Vector2f(c.blockSize, c.blockSize));
        EXPECT_EQ(cursor.getMain().getOutlineThickness(), c.inside);
        EXPECT_EQ(cursor.getMain().getOutlineColor(), sf::Color::Black);
        EXPECT_EQ(cursor.getAbove().getOutlineThickness(), c.outside);
        EXPECT_EQ(cursor.getAbove().getOutlineColor(), sf::Color::Black);
        expectNeighboursAround(cursor);

        const float size = static_cast<float>(c.blockSize);
        cursor.setCell(2, 0);
        // Row 0 sits one cell above frameY, so frameY is the board's bottom edge and frameX its
        // left edge.
        EXPECT_EQ(mainAt(cursor), sf::Vector2f(frameX + 2 * size, frameY - size));
        EXPECT_EQ(cursor.column, 2);
        EXPECT_EQ(cursor.row, 0);
        expectNeighboursAround(cursor);
        cursor.moveDown();
        EXPECT_EQ(cursor.row, 0) << "row 0 is the bottom";

        cursor.setCell(7, 19);
        // Row 19 is 20 cells above frameY.
        EXPECT_EQ(mainAt(cursor), sf::Vector2f(frameX + 7 * size, frameY - 20 * size));
        cursor.moveRight();
        EXPECT_EQ(cursor.column, 7) << "column 7 is the last of an 8-wide board";
        cursor.moveDown();
        EXPECT_EQ(cursor.row, 18);
        EXPECT_EQ(mainAt(cursor).y, frameY - 19 * size);
    }
}
