/*
 * Exercises the game page with scripted keys, a controllable play clock and a board whose colours
 * never form a run, so the stack height changes only through raises. The fixture registers the
 * game and result pages, swaps in a fresh run-free board and routes the page's clock to a field
 * each test sets. Tests then drive it either with step, which applies held keys and calls the
 * page's update directly, or with frame, which runs the whole screen manager. The cases cover the
 * timed raise schedule, cursor movement and limits, swaps, manual raises, the game-over round trip
 * through the result page, and skipping the draw of a finished game.
 */
#include "core/BackgroundAnimation.h"
#include "core/HeldInput.h"
#include "core/InputManager.h"
#include "core/ScreenId.h"
#include "core/ScreenManager.h"
#include "core/WindowManager.h"
#include "game/Board.h"
#include "game/Cursor.h"
#include "game/GameScreen.h"
#include "game/LastScore.h"
#include "game/OfflineResultScreen.h"
#include "support/TestWindow.h"
#include "ui/Button.h"
#include "ui/TextBox.h"

#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {
// Pages read the window size when they are built, so it must exist first.
struct WindowFirst {
    WindowFirst() { ensureWindow(); }
};

sf::Vector2i windowSize() {
    const sf::Vector2u size = WindowManager::getInstance()->window.getSize();
    return {static_cast<int>(size.x), static_cast<int>(size.y)};
}

// Red, purple, blue over and over: neither the deal nor any raised row ever
// forms a run, so the stack grows by exactly one row per raise.
Board* runFreeBoard() {
    // The counter lives in a shared_ptr so every copy of the lambda advances the same sequence,
    // which cycles through the values 7, 3 and 1.
    auto next = std::make_shared<int>(0);
    const sf::Vector2i size = windowSize();
    return new Board(size.x, size.y, [next] {
        static const int pattern[] = {7, 3, 1};
        return pattern[(*next)++ % 3];
    });
}

// Scans from row 0 at the top down and returns the first row holding any block, or Board::rows
// when the board is empty. A raise therefore lowers the result by one.
int topOccupiedRow(const Board& board) {
    for (int row = 0; row < Board::rows; ++row)
        for (int column = 0; column < Board::columns; ++column)
            if (board.colourIndexAt(column, row) != Board::noBlock) return row;
    return Board::rows;
}

std::vector<int> rowColours(const Board& board, int row) {
    std::vector<int> colours;
    for (int column = 0; column < Board::columns; ++column) colours.push_back(board.colourIndexAt(column, row));
    return colours;
}

// WindowFirst is a base class, so it is constructed before the game and result members, and the
// window exists when those pages read its size.
class OfflineGame : public ::testing::Test, private WindowFirst {
protected:
    void SetUp() override {
        // Switches HeldInput to scripted state for the test, and TearDown switches it back to the
        // devices.
        HeldInput::useScript();
        InputManager::getInstance()->reset();
        manager->stack.clear();
        manager->screens = {{GameScreenId, &game}, {OfflineResultScreenId, &result}};
        // The page asks this lambda for its play time, so tests set the clock by assigning
        // playTime.
        game.playTime = [this] { return playTime; };
        // Replaces the board the page dealt at construction with the run-free one.
        replaceBoard();
    }
    void TearDown() override {
        manager->stack.clear();
        manager->screens.clear();
        HeldInput::useDevices();
    }
    void replaceBoard() {
        delete game.board;
        game.board = runFreeBoard();
    }
    // One game frame: input for this frame, then the page's update.
    void step(std::initializer_list<sf::Keyboard::Key> held = {}) {
        // All keys are released first, so a step with no keys counts as a release. The press-once
        // checks depend on that.
        HeldInput::releaseAllKeys();
        for (sf::Keyboard::Key key : held) HeldInput::setKey(key, true);
        game.update();
    }
    void frame() {
        manager->update();
        manager->draw();
        // Clearing the input after each frame means a click is seen by one frame only.
        InputManager::getInstance()->reset();
    }
    void click(Button& button) {
        const sf::FloatRect bounds = button.shape.getGlobalBounds();
        // Aims at the centre of the button's global bounds.
        HeldInput::setMouse({static_cast<int>(bounds.left + bounds.width / 2), static_cast<int>(bounds.top + bounds.height / 2)});
        InputManager::getInstance()->mouseClicked = true;
        frame();
    }
    sf::Vector2f cursorAt() const { return game.cursor->getMain().getPosition(); }

    ScreenManager* manager = ScreenManager::getInstance();
    GameScreen game;
    OfflineResultScreen result;
    sf::Time playTime = sf::Time::Zero;
};
} // namespace

TEST_F(OfflineGame, TimedRaisesFollowTheSchedule) {
    std::vector<float> raisedAt;
    for (int frameIndex = 0; frameIndex <= 130 * 60; ++frameIndex) {
        // The product is taken in 64 bits because 7800 * 1000000 overflows a 32-bit int, and whole
        // microseconds keep frame 600 at exactly 10 s.
        playTime = sf::microseconds(static_cast<sf::Int64>(frameIndex) * 1000000 / 60);
        const int topBefore = topOccupiedRow(*game.board);
        step();
        const int raised = topBefore - topOccupiedRow(*game.board);
        ASSERT_GE(raised, 0);
        ASSERT_LE(raised, 1) << "at " << playTime.asSeconds();
        // Rounding to a tenth of a second lets the times compare exactly with whole seconds.
        if (raised == 1) raisedAt.push_back(std::round(playTime.asSeconds() * 10.f) / 10.f);
        // Keep the stack away from the top so the game never ends here.
        if (topOccupiedRow(*game.board) < 5) replaceBoard();
    }
    // The schedule raises every 10 s up to 50 s, every 6 s from 60 s to 114 s, and every 3 s from
    // 120 s, which gives 5 + 10 + 4 = 19 raises.
    std::vector<float> expected;
    for (int t = 10; t <= 50; t += 10) expected.push_back(static_cast<float>(t));
    for (int t = 60; t <= 114; t += 6) expected.push_back(static_cast<float>(t));
    for (int t = 120; t <= 130; t += 3) expected.push_back(static_cast<float>(t));
    EXPECT_EQ(raisedAt, expected);
}

TEST_F(OfflineGame, EachRaiseMomentRaisesOnceAndAMissedMomentNotAtAll) {
    struct Case {
        const char* name;
        std::vector<float> seconds;
        int raises;
    };
    // A raise happens only on a frame that lands on a moment. The 9.9 to 10.2 jump skips 10 s, so
    // it raises nothing. Repeats of 10 s raise once. From 60 s, only 60 and 66 fall on the 6 s
    // step. In the last case 114, 120 and 123 raise, while 117 is off every step.
    const Case cases[] = {
        {"time zero", {0.f, 0.f, 0.04f}, 0},
        {"a moment held for many frames", {9.96f, 10.f, 10.f, 10.f, 10.04f, 10.f}, 1},
        {"two moments in a row", {10.f, 10.1f, 20.f}, 2},
        {"a moment passed during a pause", {9.9f, 10.2f, 10.3f}, 0},
        {"60 s uses the 6 s step", {60.f, 63.f, 66.f, 70.f}, 2},
        {"120 s uses the 3 s step", {114.f, 117.f, 120.f, 121.f, 123.f, 124.f}, 3},
    };
    for (const Case& c : cases) {
        replaceBoard();
        // Clears the flag left by the previous case, which could otherwise block a raise at the
        // first moment.
        game.raisedThisStep = false;
        const int topBefore = topOccupiedRow(*game.board);
        for (float seconds : c.seconds) {
            playTime = sf::seconds(seconds);
            step();
        }
        EXPECT_EQ(topBefore - topOccupiedRow(*game.board), c.raises) << c.name;
    }
}

TEST_F(OfflineGame, ArrowKeysMoveOneCellPerPress) {
    const sf::Vector2f start = cursorAt();
    step({sf::Keyboard::Left});
    step({sf::Keyboard::Left});
    step({sf::Keyboard::Left});
    EXPECT_EQ(cursorAt(), start + sf::Vector2f(-25.f, 0.f)) << "holding does not repeat";

    step();
    step({sf::Keyboard::Left, sf::Keyboard::Right});
    EXPECT_EQ(cursorAt(), start + sf::Vector2f(-50.f, 0.f)) << "left wins over right";

    step({sf::Keyboard::Up});
    EXPECT_EQ(cursorAt(), start + sf::Vector2f(-50.f, 0.f)) << "a second arrow waits until all are released";
    step();
    step({sf::Keyboard::Up});
    step();
    step({sf::Keyboard::Down});
    step();
    step({sf::Keyboard::Down});
    step();
    step({sf::Keyboard::Right});
    // From -50: Up gives -25 on y, two Downs give +25 on y, and Right gives -25 on x. Each move
    // needs a release before it, and each cell is 25 pixels.
    EXPECT_EQ(cursorAt(), start + sf::Vector2f(-25.f, 25.f));
}

TEST_F(OfflineGame, CursorStopsAtTheBoardEdges) {
    for (int i = 0; i < 40; ++i) {
        step({sf::Keyboard::Left});
        step();
        step({sf::Keyboard::Up});
        step();
    }
    // Forty presses are more than enough to reach both edges. The cursor's row is 19 at the top,
    // counted the opposite way from the board's rows.
    EXPECT_EQ(cursorAt(), sf::Vector2f(static_cast<float>(game.cursor->minX), static_cast<float>(game.cursor->minY)));
    EXPECT_EQ(game.cursor->row, 19);
    for (int i = 0; i < 40; ++i) {
        step({sf::Keyboard::Right});
        step();
        step({sf::Keyboard::Down});
        step();
    }
    EXPECT_EQ(cursorAt(), sf::Vector2f(static_cast<float>(game.cursor->minX + game.cursor->maxXOffset),
                                       static_cast<float>(game.cursor->minY + game.cursor->maxYOffset)));
    EXPECT_EQ(game.cursor->row, 0);
}

TEST_F(OfflineGame, ActionKeysActOncePerPressAndTheFirstHeldWins) {
    // The cursor starts on column 8 of row 10, the top row of the deal.
    const std::vector<int> dealtRow = rowColours(*game.board, 10);

    step({sf::Keyboard::A, sf::Keyboard::D});
    std::vector<int> swappedLeft = dealtRow;
    // A swaps the cursor's column 8 with column 7 to its left.
    std::swap(swappedLeft[7], swappedLeft[8]);
    EXPECT_EQ(rowColours(*game.board, 10), swappedLeft) << "A and D together swap left only";

    step({sf::Keyboard::A});
    EXPECT_EQ(rowColours(*game.board, 10), swappedLeft) << "holding A does not swap back";

    step();
    step({sf::Keyboard::A});
    EXPECT_EQ(rowColours(*game.board, 10), dealtRow) << "a new press swaps again";

    step();
    step({sf::Keyboard::W});
    // W tries to swap with the row above, but row 10 is the top of the deal, so nothing changes.
    EXPECT_EQ(rowColours(*game.board, 10), dealtRow) << "nothing to pull down from above";
    EXPECT_EQ(topOccupiedRow(*game.board), 10);

    const int upper = game.board->colourIndexAt(8, 10);
    const int lower = game.board->colourIndexAt(8, 11);
    step();
    // S swaps the cursor's block with the one below it, in row 11.
    step({sf::Keyboard::S});
    EXPECT_EQ(game.board->colourIndexAt(8, 10), lower);
    EXPECT_EQ(game.board->colourIndexAt(8, 11), upper);
}

TEST_F(OfflineGame, ArrowAndActionWorkInTheSameFrame) {
    const std::vector<int> dealtRow = rowColours(*game.board, 10);
    // The arrow is applied before the action in the same frame: Right moves to column 9, then D
    // swaps columns 9 and 10.
    step({sf::Keyboard::Right, sf::Keyboard::D});
    std::vector<int> expected = dealtRow;
    std::swap(expected[9], expected[10]);
    EXPECT_EQ(rowColours(*game.board, 10), expected);
}

TEST_F(OfflineGame, HoldingQRaisesOnceAndTheCursorRidesWithItsBlock) {
    const sf::Vector2f start = cursorAt();
    step({sf::Keyboard::Q});
    step({sf::Keyboard::Q});
    step({sf::Keyboard::Q});
    // Three held frames raise the stack once, and the cursor moves up one 25-pixel cell with its
    // block.
    EXPECT_EQ(topOccupiedRow(*game.board), 9);
    EXPECT_EQ(cursorAt(), start + sf::Vector2f(0.f, -25.f));
    step();
    step({sf::Keyboard::Q});
    EXPECT_EQ(topOccupiedRow(*game.board), 8);
    EXPECT_EQ(cursorAt(), start + sf::Vector2f(0.f, -50.f));
}

TEST_F(OfflineGame, CursorOnTheTopRowStaysPutDuringRaises) {
    for (int i = 0; i < 12; ++i) {
        step({sf::Keyboard::Up});
        step();
    }
    const sf::Vector2f top = cursorAt();
    // Twelve Up presses from row 10 go past the top, so the cursor is pinned at minY.
    ASSERT_EQ(top.y, static_cast<float>(game.cursor->minY));
    step({sf::Keyboard::Q});
    EXPECT_EQ(cursorAt(), top);
    playTime = sf::seconds(10.f);
    step();
    EXPECT_EQ(cursorAt(), top);
    // Both the Q raise and the timed raise at 10 s took place, lifting the top from row 10 to 8,
    // while the cursor stayed at the top.
    EXPECT_EQ(topOccupiedRow(*game.board), 8);
}

TEST_F(OfflineGame, GameOverShowsTheScoreAndPlayAgainDealsANewGame) {
    manager->switchTo(GameScreenId);
    // Thirty frames let the page's fade-in finish, so only the game page is on the stack.
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_EQ(manager->stack.size(), 1u);

    game.board->score = 1230;
    // Putting a block in row 0 ends the game on the next frame.
    game.board->setBlock(4, 0, 2);
    frame();
    EXPECT_EQ(lastScore, 1230);
    EXPECT_TRUE(game.needsNewGame);
    EXPECT_EQ(game.board, nullptr);
    ASSERT_EQ(manager->stack.front(), &result);
    EXPECT_EQ(game.state, FadingOut);
    EXPECT_EQ(BackgroundAnimation::getInstance()->state, FadingIn);
    EXPECT_EQ(result.scoreBox->text.getString(), "1230") << "already while fading in";

    for (int i = 0; i < 30; ++i) frame();
    ASSERT_EQ(manager->stack.size(), 1u);
    lastScore = 1230;
    frame();
    EXPECT_EQ(result.scoreBox->text.getString(), "1230");

    // Clicking Play again puts the game page back in front and starts the background fading out.
    click(*result.playAgainButton);
    EXPECT_EQ(manager->stack.front(), &game);
    EXPECT_EQ(BackgroundAnimation::getInstance()->state, FadingOut);
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_EQ(manager->stack.size(), 1u);
    EXPECT_FALSE(game.needsNewGame);
    ASSERT_NE(game.board, nullptr);
    EXPECT_EQ(game.board->score, 0);
    EXPECT_GE(topOccupiedRow(*game.board), 10) << "a fresh deal fills only the lower half";
    // The fresh game puts the cursor back at the window centre.
    EXPECT_EQ(cursorAt(), sf::Vector2f(static_cast<float>(windowSize().x / 2), static_cast<float>(windowSize().y / 2)));
}

TEST_F(OfflineGame, TheFinishedGameIsNotDrawn) {
    sf::RenderWindow& window = WindowManager::getInstance()->window;
    const sf::Vector2i size = windowSize();
    // A pixel inside the frame's 25-pixel border, left of the board.
    const unsigned frameX = static_cast<unsigned>(size.x / 2 - 200 - 12);
    const unsigned frameY = static_cast<unsigned>(size.y / 2);
    sf::Texture capture;
    capture.create(static_cast<unsigned>(size.x), static_cast<unsigned>(size.y));

    window.clear(sf::Color::White);
    game.draw();
    capture.update(window);
    // While the game is running, the black board frame is drawn over the white clear.
    EXPECT_EQ(capture.copyToImage().getPixel(frameX, frameY), sf::Color::Black);

    // A block in the top row ends the game in this step, after which draw leaves the frame pixel
    // white.
    game.board->setBlock(0, 0, 1);
    step();
    ASSERT_TRUE(game.needsNewGame);
    window.clear(sf::Color::White);
    game.draw();
    capture.update(window);
    EXPECT_EQ(capture.copyToImage().getPixel(frameX, frameY), sf::Color::White);
}
