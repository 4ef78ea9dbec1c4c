/*
 * Runs the offline game page. Each update first deals a fresh board if the previous game ended,
 * ends the game once row 0 holds a block, and otherwise steps the timed raise and reads held keys.
 * The board and cursor are heap objects owned here: endGame deletes them, nulls both pointers and
 * sets needsNewGame, which makes draw skip them and the next update deal a new pair. Timing goes
 * through playTime, a function reading gameClock by default, so the raise pace depends on the
 * current game's play time only.
 */
#include "game/GameScreen.h"

#include "core/BackgroundAnimation.h"
#include "core/HeldInput.h"
#include "core/InputManager.h"
#include "core/ScreenId.h"
#include "core/ScreenManager.h"
#include "core/WindowManager.h"
#include "game/Board.h"
#include "game/Cursor.h"
#include "game/LastScore.h"
#include "net/ClientManager.h"
#include "media/SoundManager.h"

#include <cmath>

namespace {
sf::Vector2i windowSize() {
    const sf::Vector2u size = WindowManager::getInstance()->window.getSize();
    return {static_cast<int>(size.x), static_cast<int>(size.y)};
}

// Lets the page push or switch only to pages that exist in the manager's map.
bool isRegistered(int id) { return ScreenManager::getInstance()->screens.count(id) > 0; }
} // namespace

// The default playTime reads this page's own clock, which every new game restarts.
GameScreen::GameScreen() : playTime([this] { return gameClock.getElapsedTime(); }) {
    gameClock.restart();
    const sf::Vector2i size = windowSize();
    // The first game is dealt at start-up; its clock runs from here.
    board = new Board(size.x, size.y);
    cursor = new Cursor(Board::width, Board::height, size.x, size.y);

    frame.setSize({static_cast<float>(Board::width), static_cast<float>(Board::height)});
    frame.setFillColor(sf::Color::Transparent);
    frame.setOutlineThickness(25.f);
    frame.setOutlineColor(sf::Color::Black);
    frame.setPosition(static_cast<float>(size.x / 2 - Board::width / 2),
                      static_cast<float>(size.y / 2 - Board::height / 2));
}

GameScreen::~GameScreen() {
    delete board;
    delete cursor;
}

void GameScreen::onEnter() { BackgroundAnimation::getInstance()->state = FadingOut; }

// At 59.9 seconds raises come every 10 seconds, from 60 every 6, from 120 every 3.
float GameScreen::raiseInterval(float t) {
    if (t < 60.f) return 10.f;
    if (t < 120.f) return 6.f;
    return 3.f;
}

void GameScreen::update() {
    Screen::update();
    // Must run before anything touches board or cursor, which endGame left null.
    if (needsNewGame) dealNewGame();

    // Checked before input, so a top row reached by the last raise ends the game on the next
    // frame.
    if (board->isTopRowOccupied()) {
        endGame();
    } else {
        stepTimedRaise();
        readCursorKeys();
        readActionKeys();
    }

    if (InputManager::getInstance()->escape && isRegistered(OfflineCloseScreenId))
        ScreenManager::getInstance()->pushScreen(OfflineCloseScreenId, "");
}

void GameScreen::dealNewGame() {
    const sf::Vector2i size = windowSize();
    board = new Board(size.x, size.y);
    cursor = new Cursor(Board::width, Board::height, size.x, size.y);
    needsNewGame = false;
    raisedThisStep = false;
    // Restarting the clock returns the raise pace to every 10 seconds.
    gameClock.restart();
}

void GameScreen::endGame() {
    SoundManager::getInstance()->playSong(true, "Sounds/Slamstorm.ogg");
    // Copied before the delete because the score lives in the board.
    lastScore = board->score;
    delete board;
    delete cursor;
    board = nullptr;
    cursor = nullptr;
    needsNewGame = true;
    ScreenManager::getInstance()->switchTo(ClientManager::getInstance()->connected ? ResultScreenId : OfflineResultScreenId);
}

void GameScreen::stepTimedRaise() {
    elapsed = playTime();
    // Play time in tenths of a second: each moment lasts about six frames, and
    // the latch lets it raise only once.
    const float t = std::round(elapsed.asSeconds() * 10.f) / 10.f;
    // fmod of 0 is 0, so without this a raise would happen at the very start of a game.
    if (t <= 0.f) return;
    // At t = 30.0 with interval 10 the remainder is 0 and one raise happens; at t = 30.1 it is 0.1
    // and the latch resets. Multiples of 10, 6 and 3 are whole numbers and exact in float, so the
    // test can hit zero.
    const double remainder = std::fmod(static_cast<double>(t), static_cast<double>(raiseInterval(t)));
    if (remainder == 0.0 && !raisedThisStep) {
        raiseRowUnderCursor();
        raisedThisStep = true;
    } else if (remainder != 0.0) {
        raisedThisStep = false;
    }
}

void GameScreen::raiseRowUnderCursor() {
    board->raiseRow();
    if (cursor->getMain().getPosition().y > static_cast<float>(cursor->minY)) cursor->moveUp();
}

void GameScreen::readCursorKeys() {
    const sf::Vector2f position = cursor->getMain().getPosition();
    // One press moves one cell: nothing repeats until every arrow is released.
    if (HeldInput::isKeyPressed(sf::Keyboard::Left)) {
        // Only the first held key in the order Left, Right, Up, Down is acted on; Right and Down
        // are bounded inside Cursor.
        if (!moveLatch && position.x > static_cast<float>(cursor->minX)) cursor->moveLeft();
    } else if (HeldInput::isKeyPressed(sf::Keyboard::Right)) {
        if (!moveLatch) cursor->moveRight();
    } else if (HeldInput::isKeyPressed(sf::Keyboard::Up)) {
        if (!moveLatch && position.y > static_cast<float>(cursor->minY)) cursor->moveUp();
    } else if (HeldInput::isKeyPressed(sf::Keyboard::Down)) {
        if (!moveLatch) cursor->moveDown();
    } else {
        moveLatch = false;
        return;
    }
    moveLatch = true;
}

void GameScreen::readActionKeys() {
    const sf::Vector2f position = cursor->getMain().getPosition();
    // Board maps this pixel position back to the selected cell.
    const int x = static_cast<int>(position.x);
    const int y = static_cast<int>(position.y);
    if (HeldInput::isKeyPressed(sf::Keyboard::A)) {
        if (!actionLatch) board->swapLeft(x, y);
    } else if (HeldInput::isKeyPressed(sf::Keyboard::D)) {
        if (!actionLatch) board->swapRight(x, y);
    } else if (HeldInput::isKeyPressed(sf::Keyboard::W)) {
        if (!actionLatch) board->swapUp(x, y);
    } else if (HeldInput::isKeyPressed(sf::Keyboard::S)) {
        if (!actionLatch) board->swapDown(x, y);
    } else if (HeldInput::isKeyPressed(sf::Keyboard::Q)) {
        // Q raises a row on demand, moving the cursor with it like a timed raise.
        if (!actionLatch) raiseRowUnderCursor();
    } else {
        actionLatch = false;
        return;
    }
    actionLatch = true;
}

void GameScreen::draw() {
    Screen::draw();
    // The finished game vanishes at once while the page fades out.
    if (needsNewGame) return;
    sf::RenderWindow& window = WindowManager::getInstance()->window;
    // Drawn frame first, then cells, then the cursor, so the cursor outlines lie on top of the
    // blocks.
    window.draw(frame);
    for (int row = 0; row < Board::rows; ++row)
        for (int column = 0; column < Board::columns; ++column) window.draw(board->getCell(column, row));
    for (const sf::RectangleShape& square :
         {cursor->getMain(), cursor->getLeft(), cursor->getRight(), cursor->getBelow(), cursor->getAbove()})
        window.draw(square);
}
