#pragma once

#include <SFML/Graphics/RectangleShape.hpp>

// The selection on a board: the selected cell and its four swap partners,
// drawn as five square outlines that move together one cell at a time.
class Cursor {
public:
    // Offline: a board centred in the window; starts on the cell whose
    // top-left corner is the window centre.
    Cursor(int boardWidth, int boardHeight, int windowWidth, int windowHeight);
    // Networked boards of any cell size whose row 0 sits directly above frameY
    // and whose rows grow upward.
    Cursor(int boardHeight, int boardWidth, int blockSize, float x, float y, float frameX, float frameY);

    void setCell(int column, int row);

    // Left and up are not bounded here; callers check minX and minY first.
    void moveLeft();
    void moveRight();
    void moveUp();
    void moveDown();

    sf::RectangleShape getMain() const { return mainSquare; }
    sf::RectangleShape getLeft() const { return leftSquare; }
    sf::RectangleShape getRight() const { return rightSquare; }
    sf::RectangleShape getBelow() const { return belowSquare; }
    sf::RectangleShape getAbove() const { return aboveSquare; }

    int blockSize;
    int minX;
    int minY;
    int maxXOffset;
    int maxYOffset;
    int column;
    // Counted from the bottom row (0) upward.
    int row;
    float frameX = 0.f;
    float frameY = 0.f;

private:
    void shapeSquares();
    void placeAround(float x, float y);
    void shift(float dx, float dy);

    sf::RectangleShape mainSquare;
    sf::RectangleShape leftSquare;
    sf::RectangleShape rightSquare;
    sf::RectangleShape belowSquare;
    sf::RectangleShape aboveSquare;
};
