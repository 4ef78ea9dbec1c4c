/*
 * Drives the offline game-over page by hand, without the page driver. The fixture registers a
 * local OfflineResultScreen as the only page, switches input to scripted held input and runs
 * thirty frames so the page is shown. Each frame updates and draws the manager and then resets
 * input, so a flag set by a test lasts one frame. Empty Screen subclasses are registered during
 * tests to show that login, play again and quit act only once their target id is in the screens
 * map.
 */
#include "core/HeldInput.h"
#include "core/InputManager.h"
#include "core/Screen.h"
#include "core/ScreenId.h"
#include "core/ScreenManager.h"
#include "game/LastScore.h"
#include "game/OfflineResultScreen.h"
#include "support/TestWindow.h"
#include "ui/Button.h"
#include "ui/TextBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {
// Used as a base of the fixture, so its window exists before members such as the
// OfflineResultScreen are constructed.
struct WindowFirst {
    WindowFirst() { ensureWindow(); }
};

// Stands in for pages this one leads to.
class PlainScreen : public Screen {};

// Global centre of a shape, truncated to whole pixels for the scripted pointer.
sf::Vector2i centreOf(const sf::RectangleShape& shape) {
    const sf::FloatRect bounds = shape.getGlobalBounds();
    return {static_cast<int>(bounds.left + bounds.width / 2), static_cast<int>(bounds.top + bounds.height / 2)};
}

class ResultPage : public ::testing::Test, private WindowFirst {
protected:
    void SetUp() override {
        // Held input now follows the script (setMouse) instead of devices; TearDown switches back.
        HeldInput::useScript();
        input->reset();
        manager->stack.clear();
        manager->screens = {{OfflineResultScreenId, &page}};
        manager->switchTo(OfflineResultScreenId);
        // Thirty frames let the page finish entering; the login test expects its state to be
        // Shown.
        for (int i = 0; i < 30; ++i) frame();
    }
    void TearDown() override {
        manager->stack.clear();
        manager->screens.clear();
        HeldInput::useDevices();
    }
    void frame() {
        manager->update();
        manager->draw();
        // Clearing after every frame stops a flag set by a test from carrying into the next frame.
        input->reset();
    }
    // The box's own line breaks from wrapping are not part of the description.
    std::string description() const {
        std::string text = page.descriptionBox->text.getString().toAnsiString();
        text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
        return text;
    }

    ScreenManager* manager = ScreenManager::getInstance();
    InputManager* input = InputManager::getInstance();
    OfflineResultScreen page;
    PlainScreen login, game, quit;
};
} // namespace

TEST_F(ResultPage, ShowsTheLastScoreEveryFrame) {
    // lastScore is read again on every frame, so a change shows after one frame.
    lastScore = 1230;
    frame();
    EXPECT_EQ(page.scoreBox->text.getString(), "1230");
    lastScore = 7;
    frame();
    EXPECT_EQ(page.scoreBox->text.getString(), "7");
    EXPECT_EQ(page.title->text.getString(), "GAME OVER");
    EXPECT_EQ(page.scoreLabel->text.getString(), "Score:");
}

TEST_F(ResultPage, DescriptionFollowsThePointer) {
    struct Case {
        const char* name;
        sf::Vector2i pointer;
        std::string text;
    };
    // The point (5, 500) is expected to miss every button, which brings back the default
    // description.
    const Case cases[] = {
        {"nothing", {5, 500}, "Game over! Play another offline game?"},
        {"login", centreOf(page.loginButton->shape),
         "Return to the login screen. Results are not saved unless logged into an account."},
        {"play again", centreOf(page.playAgainButton->shape), "Play another offline game."},
        {"close", centreOf(page.closeButton->shape), "Quit the game."},
        {"nothing again", {5, 500}, "Game over! Play another offline game?"},
    };
    for (const Case& c : cases) {
        HeldInput::setMouse(c.pointer);
        frame();
        EXPECT_EQ(description(), c.text) << c.name;
    }
}

TEST_F(ResultPage, TabSelectsLoginFirstAndReturnWithoutFocusDoesNothing) {
    manager->screens[GameScreenId] = &game;
    manager->screens[LoginScreenId] = &login;
    // Return before any Tab finds nothing focused, so the page stays alone on the stack.
    input->enter = true;
    frame();
    EXPECT_EQ(manager->stack.size(), 1u);
    EXPECT_EQ(manager->stack.front(), &page);

    // The first Tab selects login and the second selects play again.
    input->tab = true;
    frame();
    EXPECT_TRUE(page.loginButton->selected);
    EXPECT_FALSE(page.playAgainButton->selected);
    input->tab = true;
    frame();
    EXPECT_TRUE(page.playAgainButton->selected);

    input->enter = true;
    frame();
    EXPECT_EQ(manager->stack.front(), &game);
}

TEST_F(ResultPage, LoginGoesToTheLoginPageOnlyOnceItExists) {
    input->tab = true;
    frame();
    input->enter = true;
    frame();
    // LoginScreenId is not registered yet, so Return on login neither navigates nor starts fading.
    EXPECT_EQ(manager->stack.size(), 1u) << "no login page registered";
    EXPECT_EQ(page.state, Shown);

    manager->screens[LoginScreenId] = &login;
    input->enter = true;
    frame();
    EXPECT_EQ(manager->stack.front(), &login);
    // Leaving puts login on the stack and starts this page's fade-out.
    EXPECT_EQ(page.state, FadingOut);
}

TEST_F(ResultPage, EscapeOpensTheQuitPageOnlyOnceItExists) {
    // With no quit page registered, Escape is ignored; once one is registered, it is pushed over
    // this page.
    input->escape = true;
    frame();
    EXPECT_EQ(manager->stack.size(), 1u);

    manager->screens[OfflineCloseScreenId] = &quit;
    input->escape = true;
    frame();
    ASSERT_EQ(manager->stack.size(), 2u);
    EXPECT_EQ(manager->stack.back(), &quit);
}
