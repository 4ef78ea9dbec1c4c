#pragma once

#include "core/Screen.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Time.hpp>

#include <functional>

class Board;
class Cursor;

// The offline single-player game: one board framed in the middle of the
// window, the cursor over it, held keys to move and swap, rows pushed in at a
// pace that quickens with play time, and the result page when the stack
// reaches the top.
class GameScreen : public Screen {
public:
    GameScreen();
    ~GameScreen() override;

    void update() override;
    void draw() override;
    void onEnter() override;

    // Seconds between timed raises at play time t (in tenths of a second).
    static float raiseInterval(float t);

    Board* board;
    Cursor* cursor;
    // An arrow key was acted on and has not been released.
    bool moveLatch = false;
    // One of A, D, W, S, Q was acted on and has not been released.
    bool actionLatch = false;
    bool needsNewGame = false;
    // The timed raise of the current tenth of a second has been done.
    bool raisedThisStep = false;
    sf::RectangleShape frame;
    sf::Clock gameClock;
    sf::Time elapsed;
    // Play time of the current game; tests put their own clock here.
    std::function<sf::Time()> playTime;

private:
    void dealNewGame();
    void endGame();
    void stepTimedRaise();
    void readCursorKeys();
    void readActionKeys();
    // Keeps the cursor on the same block, unless it is already on the top row.
    void raiseRowUnderCursor();
};
