/*
 * Tests the screen manager's page stack: fade timing, switching, overlays, removal of hidden
 * pages, unregistered ids and view shake. CountingScreen counts its updates and enters, and it can
 * call switchTo from inside its own update. The fixture clears the shared manager singleton and
 * registers four CountingScreens under their ids. frame() is one manager update and draw, the step
 * in which fades advance and hidden pages are removed. show() brings a page in as the only page
 * and zeroes its update count, so each test counts from a known point.
 */
#include "core/HeldInput.h"
#include "core/InputManager.h"
#include "core/Screen.h"
#include "core/ScreenId.h"
#include "core/ScreenManager.h"
#include "core/WindowManager.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// A page that counts its updates and can switch away from inside its update,
// the way real pages do.
class CountingScreen : public Screen {
public:
    // The base update runs first. The switch request is reset once made, so it fires on one update
    // only.
    void update() override {
        Screen::update();
        ++updates;
        if (switchTarget >= 0) {
            ScreenManager::getInstance()->switchTo(switchTarget);
            switchTarget = -1;
        }
    }
    void onEnter() override {
        ++enters;
        // Recording the state here lets a test check that switchTo has set FadingIn before it
        // calls onEnter.
        stateAtEnter = state;
    }
    // The overlay test reads pushScreen's message back from the box returned here.
    TextBox* messageBox() override { return &message; }

    int updates = 0;
    int enters = 0;
    int switchTarget = -1;
    FadeState stateAtEnter = Hidden;
    TextBox message{1, false, true, "", 0.f, 0.f, 300.f};
};

// Pages read the window size when they are built, so it must exist first.
struct WindowFirst {
    // Base classes are built before members, so as a base of the fixture this creates the window
    // before the four CountingScreen members are constructed.
    WindowFirst() { ensureWindow(); }
};

class ScreenStack : public ::testing::Test, private WindowFirst {
protected:
    void SetUp() override {
        ensureWindow();
        HeldInput::useScript();
        InputManager::getInstance()->reset();
        // The manager is a singleton shared by all tests. Its stack and map are cleared here, and
        // again in TearDown, so no pointer to this fixture's pages outlives them.
        manager->stack.clear();
        manager->screens = {{LoginScreenId, &login},
                            {HomeScreenId, &home},
                            {GameScreenId, &game},
                            {NotificationScreenId, &notification}};
    }
    void TearDown() override {
        manager->stack.clear();
        manager->screens.clear();
    }
    void frame() {
        manager->update();
        manager->draw();
    }
    // Brings a page fully in as the only page.
    void show(CountingScreen& screen, int id) {
        manager->switchTo(id);
        // At ten units a frame, a fade from 0 reaches 255 in 26 frames; 30 leaves spare frames.
        for (int i = 0; i < 30; ++i) frame();
        ASSERT_EQ(screen.state, Shown);
        ASSERT_EQ(manager->stack.size(), 1u);
        screen.updates = 0;
    }

    ScreenManager* manager = ScreenManager::getInstance();
    CountingScreen login, home, game, notification;
};
} // namespace

TEST_F(ScreenStack, FadeChannelsStepTenUnitsAFrameAndPanelsStopAt163) {
    manager->switchTo(LoginScreenId);
    // Calling draw directly, with no manager update, only advances the fade channels. The panel is
    // 160 after 16 draws and capped at 163 on the 17th. The page alpha is 250 after 25 draws and
    // reaches 255 on the 26th.
    for (int frame = 1; frame <= 26; ++frame) {
        login.draw();
        if (frame == 16) {
            EXPECT_EQ(login.panelFadeAlpha, 160);
        }
        if (frame == 17) {
            EXPECT_EQ(login.panelFadeAlpha, 163);
            EXPECT_EQ(login.panelFadeState, Shown);
        }
        if (frame == 25) {
            EXPECT_EQ(login.state, FadingIn) << "250 is not yet the target";
        }
    }
    EXPECT_EQ(login.fadeAlpha, 255);
    EXPECT_EQ(login.state, Shown);

    login.state = FadingOut;
    // When fading out from 255, 5 is left after 25 draws, and the panel channel is already at 0 by
    // draw 17. The 26th draw reaches 0 and Hidden.
    for (int frame = 1; frame <= 26; ++frame) {
        login.draw();
        if (frame == 17) {
            EXPECT_EQ(login.panelFadeAlpha, 0);
        }
        if (frame == 25) {
            EXPECT_EQ(login.fadeAlpha, 5);
        }
    }
    EXPECT_EQ(login.fadeAlpha, 0);
    EXPECT_EQ(login.state, Hidden);
}

TEST_F(ScreenStack, SwitchedToPageIsUpdatedOnlyOnceTheOldPageHasFadedOutAndGone) {
    show(login, LoginScreenId);
    login.switchTarget = HomeScreenId;
    frame(); // the old page asks for the switch and takes its first fade step
    ASSERT_EQ(manager->stack.size(), 2u);
    // The new page is put at the front, under the old page, which stays on top while it fades out.
    EXPECT_EQ(manager->stack.front(), &home);
    EXPECT_EQ(home.stateAtEnter, FadingIn) << "a switched page is entered after its state is set";

    for (int i = 1; i <= 26; ++i) {
        frame();
        EXPECT_EQ(home.updates, 0) << "frame " << i;
    }
    EXPECT_EQ(manager->stack.size(), 1u);
    frame();
    EXPECT_EQ(home.updates, 1);
    // Login's one update is the one in which it asked for the switch; it is not updated while it
    // fades.
    EXPECT_EQ(login.updates, 1);
    EXPECT_EQ(manager->currentScreen(), &home);
}

TEST_F(ScreenStack, SwitchingToAPageOnTheStackMovesItAndKeepsItsAlpha) {
    show(home, HomeScreenId);
    manager->pushScreen(NotificationScreenId, "");
    for (int i = 0; i < 30; ++i) frame();

    // Switching to a page already on the stack moves it to the front; the overlay above it is what
    // fades out and is then removed.
    manager->switchTo(HomeScreenId);
    ASSERT_EQ(manager->stack.size(), 2u) << "moved, not added twice";
    EXPECT_EQ(manager->stack.front(), &home);
    EXPECT_EQ(manager->stack.back(), &notification);
    for (int i = 0; i < 26; ++i) {
        frame();
        EXPECT_EQ(home.fadeAlpha, 255) << "a fully shown page stays fully shown";
    }
    frame(); // removes the faded-out overlay
    EXPECT_EQ(manager->stack.size(), 1u);
    EXPECT_EQ(home.updates, 0);
    frame();
    EXPECT_EQ(home.updates, 1);

    // A page that had faded out completely comes back from 0.
    home.switchTarget = LoginScreenId;
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_EQ(home.fadeAlpha, 0);
    manager->switchTo(HomeScreenId);
    frame();
    // One frame after the switch the alpha is 10, one ten-unit step from 0.
    EXPECT_EQ(home.fadeAlpha, 10);
}

TEST_F(ScreenStack, OverlayFreezesThePageBelowUntilItHasClosedAndFadedOut) {
    show(game, GameScreenId);
    manager->pushScreen(NotificationScreenId, "Connection lost.");
    EXPECT_EQ(notification.message.text.getString(), "Connection lost.");
    EXPECT_EQ(notification.enters, 1);
    EXPECT_EQ(notification.state, FadingIn);

    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(game.updates, 0);
    EXPECT_EQ(notification.updates, 40);
    EXPECT_EQ(game.state, Shown) << "the page below is left as it was";

    notification.closeOverlay();
    notification.updates = 0;
    // 26 frames fade the overlay from 255 to 0 and the 27th removes it. The page below is updated
    // only on the frame after that.
    for (int i = 0; i < 27; ++i) frame();
    EXPECT_EQ(game.updates, 0) << "nothing is updated while the top page fades out";
    EXPECT_EQ(notification.updates, 0);
    EXPECT_EQ(manager->stack.size(), 1u);
    frame();
    EXPECT_EQ(game.updates, 1);

    // An empty message leaves the box as it was.
    manager->pushScreen(NotificationScreenId, "");
    EXPECT_EQ(notification.message.text.getString(), "Connection lost.");
}

TEST_F(ScreenStack, HiddenPagesAreRemovedOnePerFrameLowestFirst) {
    show(game, GameScreenId);
    manager->pushScreen(HomeScreenId, "");
    manager->pushScreen(NotificationScreenId, "");
    // Marking both pages Hidden by hand skips their fades, so removal can be seen update by
    // update.
    home.state = Hidden;
    notification.state = Hidden;

    manager->update();
    ASSERT_EQ(manager->stack.size(), 2u);
    EXPECT_EQ(manager->stack.back(), &notification) << "the lower hidden page goes first";
    manager->update();
    ASSERT_EQ(manager->stack.size(), 1u);
    // The update that removes a page updates no page, so game runs only once the stack is down to
    // it.
    EXPECT_EQ(game.updates, 0);
    manager->update();
    EXPECT_EQ(game.updates, 1);
}

TEST_F(ScreenStack, UnregisteredIdsOpenNothing) {
    show(game, GameScreenId);
    // Neither id is in this fixture's screens map.
    manager->switchTo(UnopenedScreen);
    manager->pushScreen(CloseScreenId, "");
    EXPECT_EQ(manager->stack.size(), 1u);
    EXPECT_EQ(game.state, Shown);
}

TEST_F(ScreenStack, ViewShakesWhileShakeTimeLastsThenSnapsBack) {
    sf::RenderWindow& window = WindowManager::getInstance()->window;
    const sf::Vector2f centre = window.getDefaultView().getCenter();
    manager->shakeTime = sf::seconds(0.5f);
    manager->shakeClock.restart();
    bool moved = false;
    // Each shaken update moves the view centre in whole steps from -2.5, so each axis offset is
    // one of -2.5, -1.5, -0.5, 0.5 or 1.5.
    for (int i = 0; i < 5; ++i) {
        manager->update();
        const sf::Vector2f offset = window.getView().getCenter() - centre;
        for (float d : {offset.x, offset.y}) {
            EXPECT_GE(d, -2.5f);
            EXPECT_LE(d, 1.5f);
            EXPECT_FLOAT_EQ(d - std::floor(d), 0.5f) << "whole steps from -2.5";
        }
        moved = moved || offset != sf::Vector2f();
    }
    EXPECT_TRUE(moved);
    EXPECT_LT(manager->shakeTime, sf::seconds(0.5f));

    // With no shake time left, one update puts the view back on the default centre.
    manager->shakeTime = sf::Time::Zero;
    manager->update();
    EXPECT_EQ(window.getView().getCenter(), centre);
}
