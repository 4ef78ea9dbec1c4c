#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RectangleShape.hpp>

#include <functional>
#include <queue>

// The offline playing field: 16 columns by 20 rows of cells, row 0 at the top,
// centred in the window. It runs every rule of the offline game: the deal, the
// four swaps, finding and scoring runs, clearing, falling blocks, chains, new
// rows from below and the top-row test.
class Board {
public:
    static constexpr int blockSize = 25;
    static constexpr int width = 400;
    static constexpr int height = 500;
    static constexpr int columns = 16;
    static constexpr int rows = 20;
    // colourIndex value of an empty cell; blocks are 0 to 4.
    static constexpr int noBlock = -1;

    // randomSource picks every new block's colour (its value mod 5); rand() by default.
    Board(int windowWidth, int windowHeight, std::function<int()> randomSource = nullptr);

    // (x, y) is a pixel position inside the selected cell.
    void swapUp(int x, int y);
    void swapDown(int x, int y);
    void swapLeft(int x, int y);
    void swapRight(int x, int y);

    void raiseRow();
    // Once a block has been seen in row 0 this stays true for the board's life.
    bool isTopRowOccupied();

    sf::RectangleShape getCell(int column, int row) const;

    // Lays out a cell without resolving anything, so a test can build a board
    // by hand; colourIndex is 0 to 4 as in the colour table, or noBlock.
    void setBlock(int column, int row, int colourIndex);
    // 0 to 4 for a block, noBlock for an empty cell.
    int colourIndexAt(int column, int row) const;

    static sf::Color blockColor(int colourIndex);

    int score = 0;

private:
    bool inGrid(int column, int row) const;
    bool isEmpty(int column, int row) const;
    // False for any cell outside the grid, so runs stop at the border.
    bool holdsColour(int column, int row, const sf::Color& fill) const;
    int columnAt(int x) const;
    int rowAt(int y) const;

    void fillRandom(sf::RectangleShape& cell);
    static void paintBlock(sf::RectangleShape& cell, int colourIndex);
    static void paintEmpty(sf::RectangleShape& cell);
    static void copyLook(const sf::RectangleShape& from, sf::RectangleShape& to);
    static void exchangeColours(sf::RectangleShape& first, sf::RectangleShape& second);
    void swapSideways(int x, int y, int step);

    void record(int column, int row);
    void checkCell(int column, int row);
    void checkAround(int column, int row);
    void clearRecorded();
    void applyGravity();
    void resolveAll();

    sf::RectangleShape cells[rows][columns];
    std::queue<int> matchRows;
    std::queue<int> matchColumns;
    int windowWidth;
    int windowHeight;
    bool matchFound = false;
    bool topReached = false;
    std::function<int()> randomSource;
};
