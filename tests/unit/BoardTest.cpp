/*
 * Checks the block puzzle board: swaps given in pixel coordinates, blocks falling into gaps, runs
 * of three or more cleared and scored, rows raised from below, the top-row test, and the dealt
 * board. Boards are written as strings of colour letters, top row first. render reads a board back
 * into that form, and expand turns a partial Layout into a full grid, so each case compares whole
 * boards with one EXPECT_EQ. The HandMadeBoard fixture builds a board and then overwrites every
 * cell from a layout, so each case starts from a known grid with a score of 0.
 */
#include "game/Board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// With 25-pixel cells the 16 x 20 board is 400 x 500 pixels. Centring it gives left (1920 - 400) /
// 2 = 760 and top (1080 - 500) / 2 = 290.
constexpr int windowWidth = 1920;
constexpr int windowHeight = 1080;
// Top-left pixel of cell (0, 0) in a 1920 x 1080 window.
constexpr int boardLeft = 760;
constexpr int boardTop = 290;

// '.' empty, then the five colours in table order.
const std::string colourLetters = "GBRPO";

// Pixel of a cell's top-left corner. The swap methods take these pixel coordinates, not cell
// indices.
int pixelX(int column) { return boardLeft + Board::blockSize * column; }
int pixelY(int row) { return boardTop + Board::blockSize * row; }

// Rows of a board, from row `top` down; every other row is empty.
struct Layout {
    int top;
    std::vector<std::string> rows;
};

// Reads row 0 first, so the first string is the top of the screen. noBlock becomes '.', and any
// other index picks its letter from colourLetters.
std::vector<std::string> render(const Board& board) {
    std::vector<std::string> rows;
    for (int row = 0; row < Board::rows; ++row) {
        std::string line;
        for (int column = 0; column < Board::columns; ++column) {
            const int index = board.colourIndexAt(column, row);
            line += index == Board::noBlock ? '.' : colourLetters[index];
        }
        rows.push_back(line);
    }
    return rows;
}

// Rows not listed stay all '.', and short rows are padded with '.' on the right. layout.top must
// leave room for every listed row, since rows is indexed directly.
std::vector<std::string> expand(const Layout& layout) {
    std::vector<std::string> rows(Board::rows, std::string(Board::columns, '.'));
    for (std::size_t i = 0; i < layout.rows.size(); ++i) {
        std::string line = layout.rows[i];
        line.resize(Board::columns, '.');
        rows[layout.top + i] = line;
    }
    return rows;
}

// A dealt board repainted by hand; new rows from raiseRow alternate purple and
// orange from column 0, which never forms a run with the G, B and R used below.
class HandMadeBoard : public ::testing::Test {
protected:
    Board make(const Layout& layout) {
        // The colour source yields 3, 4, 3, 4 and so on, and it captures the fixture, so the board
        // must not outlive the fixture.
        Board board(windowWidth, windowHeight, [this] { return 3 + (draws++ % 2); });
        const std::vector<std::string> rows = expand(layout);
        // Every cell is overwritten, including those the deal filled, so nothing of the deal
        // remains.
        for (int row = 0; row < Board::rows; ++row)
            for (int column = 0; column < Board::columns; ++column) {
                const char letter = rows[row][column];
                board.setBlock(column, row,
                               letter == '.' ? Board::noBlock : static_cast<int>(colourLetters.find(letter)));
            }
        // The deal has already drawn colours, so draws restarts to make raiseRow's new row begin
        // with purple at column 0. score is zeroed so each case's expected score counts only its
        // own clears.
        board.score = 0;
        draws = 0;
        return board;
    }
    int draws = 0;
};

using Swap = void (Board::*)(int, int);

// One swap case: the layout before, which swap method to call on which cell, and the whole
// expected board and score once falls and clears settle.
struct SwapCase {
    const char* name;
    Layout before;
    Swap swap;
    int column, row;
    Layout after;
    int score;
};
} // namespace

TEST_F(HandMadeBoard, Swaps) {
    // In the swapLeft-into-a-gap case, the G moved to column 0 of row 17 drops into row 18 and
    // makes GGG, which clears for 150. In the last case, swapping R up makes RRR in column 5; the
    // O above then falls into row 17 to form OOO, and the two clears together score 250.
    const SwapCase cases[] = {
        {"swapLeft at column 0 does nothing",
         {18, {"RG", "GB"}}, &Board::swapLeft, 0, 18, {18, {"RG", "GB"}}, 0},
        {"swapRight at column 15 does not reach column 0 of the next row",
         {18, {"...............R", "GB.............."}}, &Board::swapRight, 15, 18,
         {18, {"...............R", "GB.............."}}, 0},
        {"swapUp at row 0 does nothing",
         {0, {"...R"}}, &Board::swapUp, 3, 0, {0, {"...R"}}, 0},
        {"swapDown at row 19 does nothing",
         {18, {"...R", "...G"}}, &Board::swapDown, 3, 19, {18, {"...R", "...G"}}, 0},
        {"swapUp below an empty cell does nothing",
         {18, {"...R", "...GB"}}, &Board::swapUp, 4, 19, {18, {"...R", "...GB"}}, 0},
        {"swapDown from an empty cell does nothing",
         {18, {"...R", "...GB"}}, &Board::swapDown, 4, 18, {18, {"...R", "...GB"}}, 0},
        {"swapUp without a run just exchanges",
         {18, {"...R", "...G"}}, &Board::swapUp, 3, 19, {18, {"...G", "...R"}}, 0},
        {"swapDown without a run just exchanges",
         {18, {"...R", "...G"}}, &Board::swapDown, 3, 18, {18, {"...G", "...R"}}, 0},
        {"swapLeft and swapRight exchange with a neighbour",
         {19, {"RGB"}}, &Board::swapRight, 0, 19, {19, {"GRB"}}, 0},
        {"swapRight into a gap: the block falls and its column closes up",
         {16, {"P", "R", "G", "BO"}}, &Board::swapRight, 0, 17, {17, {"P", "GR", "BO"}}, 0},
        {"swapLeft into a gap: the fallen block completes a row",
         {17, {".G", ".GG", "BRBR"}}, &Board::swapLeft, 1, 17, {19, {"BRBR"}}, 150},
        {"swapUp completing a row of three at the middle",
         {17, {".....P", "....RGR", "....BRB"}}, &Board::swapUp, 5, 19, {18, {".....P", "....BGB"}}, 150},
        {"swapRight completing a run at its far end: only one probe sees it",
         {18, {"P", "GGBG"}}, &Board::swapRight, 2, 19, {19, {"P..B"}}, 50},
        {"a cleared column lets a block fall into a second run",
         {14, {".....O", ".....R", ".....R", "....OGO", "....BRB", "....GBG"}}, &Board::swapUp, 5, 18,
         {18, {"....BGB", "....GBG"}}, 250},
    };
    // The far-end case scores 50 while the run of three completed at its middle scores 150. So
    // after a swap the score depends on where the moved block sits in the run, not only on the
    // run's length.
    for (const SwapCase& c : cases) {
        Board board = make(c.before);
        (board.*c.swap)(pixelX(c.column), pixelY(c.row));
        // Whole boards are compared, so a change anywhere else also fails the case.
        EXPECT_EQ(render(board), expand(c.after)) << c.name;
        EXPECT_EQ(board.score, c.score) << c.name;
    }
}

TEST_F(HandMadeBoard, FullScanScoresRunsByLengthAndNeverAcrossRows) {
    // raiseRow adds this row at the bottom, from the fixture's colour source alternating 3 and 4
    // from draws = 0.
    const std::string newRow = "POPOPOPOPOPOPOPO";
    struct Case {
        const char* name;
        Layout before;
        Layout afterRaise;
        int score;
    };
    // Runs of three, four and five score 150, 240 and 330, so each block past three adds 90. The
    // plus shape is two runs of three sharing one cell and scores 2 x 150 = 300.
    const Case cases[] = {
        {"row of three", {19, {"GGGBRBRBRBRBRBRB"}}, {18, {"...BRBRBRBRBRBRB", newRow}}, 150},
        {"row of four", {19, {"GGGGBRBRBRBRBRBR"}}, {18, {"....BRBRBRBRBRBR", newRow}}, 240},
        {"row of five", {19, {"GGGGGBRBRBRBRBRB"}}, {18, {".....BRBRBRBRBRB", newRow}}, 330},
        {"row of five in the middle", {19, {"BRBRBGGGGGRBRBRB"}}, {18, {"BRBRB.....RBRBRB", newRow}}, 330},
        {"column of three", {16, {"R", "R", "R", "B"}}, {18, {"B", newRow}}, 150},
        {"column of four", {15, {"R", "R", "R", "R", "B"}}, {18, {"B", newRow}}, 240},
        {"plus shape scores both runs",
         {16, {".....G", "....GGG", "....BGB", "....RBR"}}, {17, {"....B.B", "....RBR", newRow}}, 300},
        {"no wrap from column 15 to column 0",
         {18, {"..............GG", "GB.............."}},
         {17, {"..............GG", "GB..............", newRow}}, 0},
        {"no wrap from column 0 back to column 15",
         {18, {"...............G", "GGB............."}},
         {17, {"...............G", "GGB.............", newRow}}, 0},
    };
    // Each case raises first, so surviving rows sit one row higher, and then the scan clears and
    // scores. In the no-wrap cases, "GG" at columns 14 and 15 plus the G at column 0 of the next
    // row would make three if the board were read as one long line.
    for (const Case& c : cases) {
        Board board = make(c.before);
        board.raiseRow();
        EXPECT_EQ(render(board), expand(c.afterRaise)) << c.name;
        EXPECT_EQ(board.score, c.score) << c.name;
    }
}

TEST_F(HandMadeBoard, RaiseIntoRowZeroMakesTheTopTestTrueForGood) {
    // R is in row 1, so one raise lifts it into row 0; colour index 2 is R.
    Board board = make({1, {"R", "G", "B"}});
    EXPECT_FALSE(board.isTopRowOccupied());
    board.raiseRow();
    EXPECT_EQ(board.colourIndexAt(0, 0), 2);
    EXPECT_TRUE(board.isTopRowOccupied());
    // Emptying row 0 again does not reset the result, so isTopRowOccupied keeps returning true
    // once it has.
    board.setBlock(0, 0, Board::noBlock);
    EXPECT_TRUE(board.isTopRowOccupied());
}

TEST_F(HandMadeBoard, BlocksInRowZeroNeverFall) {
    // The run under it clears and the block below that drops to the floor,
    // but the row-0 block stays put.
    Board board = make({0, {"R", "G", "G", "B", "G"}});
    // Swapping G up from row 4 makes GGG in rows 1 to 3 of column 0. After that run clears, B
    // drops from row 4 to row 19.
    board.swapUp(pixelX(0), pixelY(4));
    EXPECT_EQ(render(board), expand({0, {"R", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                         "", "B"}}));
}

TEST(NewBoard, DealsTheLowerHalfWithoutRunsAndStartsAtZero) {
    // Three seeds are set with std::srand before each board is built, and the checks below must
    // hold for every resulting deal.
    for (unsigned seed : {1u, 7u, 2024u}) {
        std::srand(seed);
        Board board(windowWidth, windowHeight);
        EXPECT_EQ(board.score, 0) << seed;
        EXPECT_FALSE(board.isTopRowOccupied()) << seed;
        const std::vector<std::string> rows = render(board);
        // Rows 0 to 9 stay empty, so the deal fills only the lower ten rows.
        for (int row = 0; row < 10; ++row) EXPECT_EQ(rows[row], std::string(16, '.')) << seed << " row " << row;
        for (int row = 0; row < Board::rows; ++row)
            for (int column = 0; column < Board::columns; ++column) {
                const char here = rows[row][column];
                if (here == '.') continue;
                // Every dealt block rests on another block or on the floor.
                if (row + 1 < Board::rows) {
                    EXPECT_NE(rows[row + 1][column], '.') << "floating block";
                }
                // Run checks stay within one row or column; the column + 2 bound keeps them from
                // reading past column 15.
                if (column + 2 < Board::columns) {
                    EXPECT_FALSE(here == rows[row][column + 1] && here == rows[row][column + 2]);
                }
                if (row + 2 < Board::rows) {
                    EXPECT_FALSE(here == rows[row + 1][column] && here == rows[row + 2][column]);
                }
            }
    }
}

TEST(NewBoard, DealtRunsAreClearedWithoutPoints) {
    // One colour everywhere: the whole deal clears, and none of it counts.
    Board board(windowWidth, windowHeight, [] { return 5; });
    EXPECT_EQ(board.score, 0);
    EXPECT_EQ(render(board), std::vector<std::string>(Board::rows, std::string(16, '.')));
}

TEST(NewBoard, CellsAreSquaresCentredInTheWindowWithTheTableColours) {
    // Red, purple, blue over and over: no run, since 16 columns shift each row by one.
    const int pattern[] = {7, 3, 1};
    int next = 0;
    Board board(windowWidth, windowHeight, [&] { return pattern[next++ % 3]; });
    // Cell (0, 0) is in the empty top half, so it is transparent, and its position is the board's
    // top-left corner.
    const sf::RectangleShape corner = board.getCell(0, 0);
    EXPECT_EQ(corner.getPosition(), sf::Vector2f(760.f, 290.f));
    EXPECT_EQ(corner.getSize(), sf::Vector2f(25.f, 25.f));
    EXPECT_EQ(corner.getFillColor(), sf::Color::Transparent);
    // Cell (15, 19) is 15 and 19 cells from that corner: 760 + 15 * 25 = 1135 and 290 + 19 * 25 =
    // 765.
    EXPECT_EQ(board.getCell(15, 19).getPosition(), sf::Vector2f(1135.f, 765.f));

    // 7 mod 5 is red: fill at alpha 200, an opaque outline drawn 2 pixels inside.
    const sf::RectangleShape block = board.getCell(0, 19);
    EXPECT_EQ(block.getFillColor(), sf::Color(255, 0, 0, 200));
    EXPECT_EQ(block.getOutlineColor(), sf::Color(255, 0, 0, 255));
    EXPECT_EQ(block.getOutlineThickness(), -2.f);
    // 3 picks purple, drawn with the same 200 alpha.
    EXPECT_EQ(board.getCell(1, 19).getFillColor(), sf::Color(148, 0, 211, 200));
}
