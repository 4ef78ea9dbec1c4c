/*
 * Checks window theming and frame pacing: scale and text sizes derived from the window height, a
 * three-step palette built from two colour channels, and the millisecond thresholds at which a
 * frame is drawn.
 */
#include "core/Game.h"
#include "core/WindowManager.h"

#include <gtest/gtest.h>

TEST(WindowTheme, ScaleAndTextSizesFollowTheWindowHeight) {
    struct Case {
        unsigned height;
        float scale;
        int large, medium, small;
    };
    // Scale is height / 800, and sizes are 48, 24 and 16 times the scale, rounded down: 1080 gives
    // 1.35, so 64.8, 32.4 and 21.6 become 64, 32 and 21.
    const Case cases[] = {
        {800, 1.0f, 48, 24, 16},
        {1080, 1.35f, 64, 32, 21},
        {768, 0.96f, 46, 23, 15},
        {1600, 2.0f, 96, 48, 32},
    };
    WindowManager* windowManager = WindowManager::getInstance();
    for (const Case& c : cases) {
        windowManager->applyHeight(c.height);
        EXPECT_FLOAT_EQ(windowManager->scale, c.scale) << c.height;
        EXPECT_EQ(windowManager->largeTextSize, c.large) << c.height;
        EXPECT_EQ(windowManager->mediumTextSize, c.medium) << c.height;
        EXPECT_EQ(windowManager->smallTextSize, c.small) << c.height;
    }
}

TEST(WindowTheme, PaletteIsOneHueInThreeStepsWithoutOverflow) {
    WindowManager* windowManager = WindowManager::getInstance();
    // Each step adds 85 per channel, so 84 + 170 = 254 stays within 255 in the light colour.
    windowManager->applyPalette(0, 84);
    EXPECT_EQ(windowManager->darkColor, sf::Color(0, 84, 85));
    EXPECT_EQ(windowManager->mediumColor, sf::Color(85, 169, 170));
    EXPECT_EQ(windowManager->lightColor, sf::Color(170, 254, 255));
    EXPECT_EQ(windowManager->highlightTextColor, windowManager->darkColor);
    EXPECT_EQ(windowManager->textColor, windowManager->lightColor);

    windowManager->applyPalette(84, 0);
    EXPECT_EQ(windowManager->lightColor, sf::Color(254, 170, 255));
}

TEST(FramePacing, MainLoopRunsAFrameFrom17Milliseconds) {
    // A frame is due once 17 ms have passed; 16 ms is not enough.
    EXPECT_FALSE(Game::frameDue(0));
    EXPECT_FALSE(Game::frameDue(16));
    EXPECT_TRUE(Game::frameDue(17));
}

TEST(FramePacing, LoadingThreadDrawsFrom17Milliseconds) {
    EXPECT_FALSE(Game::loadingFrameDue(16));
    EXPECT_TRUE(Game::loadingFrameDue(17));
}
