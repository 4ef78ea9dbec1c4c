/*
 * Checks that stepCursor(seconds, pointer) on the Game singleton adds idle time while the pointer
 * stays put and hides the cursor once that time passes 3 seconds. Any movement shows the cursor
 * and resets the count. The test seeds the last position and idle time because the singleton may
 * carry state from other tests.
 */
#include "core/Game.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

TEST(CursorAutoHide, HidesAfterMoreThanThreeIdleSecondsAndShowsOnMovement) {
    ensureWindow();
    Game* game = Game::getInstance();
    game->lastMousePosition = {100, 100};
    game->idleSeconds = 0.f;
    // A one-pixel move in the first step makes the cursor visible, whatever state the singleton
    // was in before.
    game->stepCursor(0.f, {101, 100});
    EXPECT_TRUE(game->cursorVisible);

    game->stepCursor(1.5f, {101, 100});
    game->stepCursor(1.5f, {101, 100});
    EXPECT_TRUE(game->cursorVisible) << "exactly 3.0 s is not more than 3";
    // Reaching 3.02 idle seconds passes the limit and hides the cursor.
    game->stepCursor(0.02f, {101, 100});
    EXPECT_FALSE(game->cursorVisible);

    // One pixel of movement shows it at once and restarts the count.
    game->stepCursor(0.02f, {101, 101});
    EXPECT_TRUE(game->cursorVisible);
    EXPECT_FLOAT_EQ(game->idleSeconds, 0.f);
    // After the reset, 2.9 idle seconds is still under the limit.
    game->stepCursor(2.9f, {101, 101});
    EXPECT_TRUE(game->cursorVisible);
}
