/*
 * Drives the logged-in home page through the page driver and checks which page ends up on top and
 * how deep the page stack is. Each test starts the driver, switches to the home page and lets it
 * settle. Buttons push their cards over home, giving depth two, and Escape pops a card back to
 * depth one. Return acts only on a button that Tab has selected, so with nothing focused it does
 * nothing.
 */
#include "menus/HomeScreen.h"
#include "core/ScreenId.h"
#include "core/ScreenManager.h"
#include "support/PageDriver.h"
#include "ui/Button.h"

#include <gtest/gtest.h>

#include <utility>

namespace {
class HomePageTest : public ::testing::Test {
  protected:
    // The assertion stops every test early if home is not on top after switching and settling.
    void SetUp() override {
        pages::start();
        ScreenManager::getInstance()->switchTo(HomeScreenId);
        pages::settle();
        home = pages::page<HomeScreen>(HomeScreenId);
        ASSERT_EQ(pages::top(), home);
    }

    HomeScreen* home = nullptr;
};
} // namespace

// Thirty frames give any delayed page change time to show before the checks.
TEST_F(HomePageTest, ReturnWithNothingFocusedDoesNothing) {
    pages::pressEnter();
    pages::frames(30);
    EXPECT_EQ(pages::top(), home);
    EXPECT_EQ(pages::depth(), 1u);
}

TEST_F(HomePageTest, ButtonsLayTheirCardsOverTheHomePage) {
    // Each pair holds a home button and the page it should lay over home. The card is closed
    // before the next click, so every pass starts at depth one.
    for (auto [button, card] :
         {std::pair{home->multiplayerButton, QueueScreenId}, std::pair{home->profileButton, ProfileScreenId},
          std::pair{home->instructionsButton, InstructionScreenId}}) {
        SCOPED_TRACE(card);
        pages::click(button);
        // This is checked straight after the click without settling, so the card must be on top at
        // once.
        EXPECT_EQ(pages::top(), pages::page(card));
        EXPECT_EQ(pages::depth(), 2u);
        pages::settle();
        pages::pressEscape();
        pages::settle();
        EXPECT_EQ(pages::top(), home);
        EXPECT_EQ(pages::depth(), 1u);
    }
}

// The first Tab selects single player (see the next test), so the second one lands on multiplayer.
TEST_F(HomePageTest, TabThenReturnActivatesTheFocusedButton) {
    pages::pressTab();
    pages::pressTab();
    ASSERT_TRUE(home->multiplayerButton->selected);
    pages::pressEnter();
    EXPECT_EQ(pages::top(), pages::page(QueueScreenId));
}

TEST_F(HomePageTest, SingleplayerStaysPutWhileThereIsNoServerGamePage) {
    // With a page registered under NetworkedSinglePlayerId, Return would leave home, so the test
    // is skipped.
    if (ScreenManager::getInstance()->screens.count(NetworkedSinglePlayerId) != 0)
        GTEST_SKIP() << "the server-run game page exists";
    pages::pressTab();
    ASSERT_TRUE(home->singlePlayerButton->selected);
    pages::pressEnter();
    pages::frames(30);
    EXPECT_EQ(pages::top(), home);
    EXPECT_EQ(pages::depth(), 1u);
}

TEST_F(HomePageTest, EscapeOpensTheLoggedInQuitPage) {
    pages::pressEscape();
    EXPECT_EQ(pages::top(), pages::page(CloseScreenId));
}

TEST_F(HomePageTest, LogoutReturnsToTheLoginPage) {
    pages::click(home->logoutButton);
    pages::settle();
    // Logout does not push over home: the login page is left alone at depth one.
    EXPECT_EQ(pages::top(), pages::page(LoginScreenId));
    EXPECT_EQ(pages::depth(), 1u);
}
