/*
 * Keeps the cursor's five outlines in step with a column and row count. placeAround positions all
 * five around the selected cell, shift moves them together, and each move method changes one count
 * and shifts by one block. Right and down are bounded here against minX or minY plus the matching
 * max offset; left and up are left to callers, which compare the main square's position with minX
 * and minY. Both constructors shape the squares first, then set their outlines, then place them.
 */
#include "game/Cursor.h"

namespace {
constexpr int offlineBlockSize = 25;
} // namespace

// For a 400 by 500 board in a 1920 by 1080 window: minX 760, minY 290, max offsets 375 and 475,
// column 8 and row 9; moveRight stops once x reaches 1135, the last column.
Cursor::Cursor(int boardWidth, int boardHeight, int windowWidth, int windowHeight)
    : blockSize(offlineBlockSize), minX(windowWidth / 2 - boardWidth / 2),
      minY(windowHeight / 2 - boardHeight / 2), maxXOffset(boardWidth - offlineBlockSize),
      maxYOffset(boardHeight - offlineBlockSize), column((boardWidth / 2) / offlineBlockSize),
      row((boardHeight / 2) / offlineBlockSize - 1) {
    shapeSquares();
    mainSquare.setOutlineThickness(-3.f);
    mainSquare.setOutlineColor(sf::Color::Black);
    for (sf::RectangleShape* square : {&leftSquare, &rightSquare, &belowSquare, &aboveSquare}) {
        square->setOutlineThickness(-3.f);
        square->setOutlineColor(sf::Color(0, 0, 0, 200));
    }
    placeAround(static_cast<float>(windowWidth / 2), static_cast<float>(windowHeight / 2));
}

// minY is the y of the highest row, one block above frameY minus the board height; column and row
// start at 3 and 9 independently of x and y.
Cursor::Cursor(int boardHeight, int boardWidth, int blockSize, float x, float y, float frameX, float frameY)
    : blockSize(blockSize), minX(static_cast<int>(frameX)),
      minY(static_cast<int>(frameY - static_cast<float>(boardHeight) + static_cast<float>(blockSize))),
      maxXOffset(boardWidth - blockSize), maxYOffset(boardHeight - blockSize), column(3), row(9),
      frameX(frameX), frameY(frameY) {
    shapeSquares();
    // The selected cell's frame sits inside it, the neighbours' frames outside theirs.
    mainSquare.setOutlineThickness(static_cast<float>(blockSize / -7));
    mainSquare.setOutlineColor(sf::Color::Black);
    for (sf::RectangleShape* square : {&leftSquare, &rightSquare, &belowSquare, &aboveSquare}) {
        square->setOutlineThickness(static_cast<float>(blockSize / 7));
        square->setOutlineColor(sf::Color::Black);
    }
    placeAround(x, y);
}

void Cursor::shapeSquares() {
    const sf::Vector2f size(static_cast<float>(blockSize), static_cast<float>(blockSize));
    for (sf::RectangleShape* square : {&mainSquare, &leftSquare, &rightSquare, &belowSquare, &aboveSquare}) {
        square->setSize(size);
        square->setFillColor(sf::Color::Transparent);
    }
}

void Cursor::placeAround(float x, float y) {
    const float step = static_cast<float>(blockSize);
    mainSquare.setPosition(x, y);
    leftSquare.setPosition(x - step, y);
    rightSquare.setPosition(x + step, y);
    belowSquare.setPosition(x, y + step);
    aboveSquare.setPosition(x, y - step);
}

void Cursor::shift(float dx, float dy) {
    for (sf::RectangleShape* square : {&mainSquare, &leftSquare, &rightSquare, &belowSquare, &aboveSquare})
        square->move(dx, dy);
}

// Rows grow upward from frameY: with frameY 700 and 35-pixel blocks, row 0 is drawn at y 665 and
// row 2 at y 595.
void Cursor::setCell(int newColumn, int newRow) {
    placeAround(static_cast<float>(newColumn * blockSize) + frameX,
                frameY - static_cast<float>(newRow * blockSize) - static_cast<float>(blockSize));
    column = newColumn;
    row = newRow;
}

void Cursor::moveLeft() {
    --column;
    shift(static_cast<float>(-blockSize), 0.f);
}

void Cursor::moveRight() {
    if (mainSquare.getPosition().x >= static_cast<float>(minX + maxXOffset)) return;
    ++column;
    shift(static_cast<float>(blockSize), 0.f);
}

void Cursor::moveUp() {
    ++row;
    shift(0.f, static_cast<float>(-blockSize));
}

void Cursor::moveDown() {
    // Stops at the lowest on-screen position and also at row 0, whichever comes first.
    if (mainSquare.getPosition().y >= static_cast<float>(minY + maxYOffset) || row <= 0) return;
    --row;
    shift(0.f, static_cast<float>(blockSize));
}
