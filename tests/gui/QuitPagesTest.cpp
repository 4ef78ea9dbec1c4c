/*
 * Covers the two quit pages: the offline one opened by Escape from login or registration, and the
 * logged-in one opened from home. Tests type into the login fields and focus the password field
 * before opening the offline quit page. They then check that Back or Escape returns to a login
 * page with its text, focus and the running flag unchanged. Exit clears Game's running flag, which
 * TearDown sets again, and the offline login button leads to a fresh login page with emptied
 * fields.
 */
#include "core/Game.h"
#include "core/ScreenId.h"
#include "core/ScreenManager.h"
#include "menus/CloseScreen.h"
#include "menus/HomeScreen.h"
#include "menus/LoginScreen.h"
#include "menus/OfflineCloseScreen.h"
#include "menus/RegisterScreen.h"
#include "support/PageDriver.h"
#include "ui/Button.h"
#include "ui/TextInput.h"

#include <gtest/gtest.h>

namespace {
class QuitPagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pages::start();
        login = pages::page<LoginScreen>(LoginScreenId);
        offlineQuit = pages::page<OfflineCloseScreen>(OfflineCloseScreenId);
        quit = pages::page<CloseScreen>(CloseScreenId);
    }
    // Game is a shared singleton, so running is put back after the exit test clears it.
    void TearDown() override { Game::getInstance()->running = true; }

    // The login page with something typed and the password field focused,
    // and the offline quit page fully shown over it.
    void openOfflineQuitOverFilledLogin() {
        pages::type(login->usernameField, "player1");
        // The password is typed last; expectLoginUnchanged checks that this field is still
        // selected afterwards.
        pages::type(login->passwordField, "secret1");
        pages::pressEscape();
        pages::settle();
        ASSERT_EQ(pages::top(), offlineQuit);
    }

    void expectLoginUnchanged() {
        EXPECT_EQ(pages::top(), login);
        EXPECT_EQ(pages::depth(), 1u);
        EXPECT_EQ(pages::contents(login->usernameField), "player1");
        EXPECT_EQ(pages::contents(login->passwordField), "secret1");
        EXPECT_TRUE(login->passwordField->selected);
        EXPECT_TRUE(Game::getInstance()->running);
    }

    LoginScreen* login = nullptr;
    OfflineCloseScreen* offlineQuit = nullptr;
    CloseScreen* quit = nullptr;
};
} // namespace

TEST_F(QuitPagesTest, OfflineBackAndEscapeResumeThePageBelowUnchanged) {
    openOfflineQuitOverFilledLogin();
    pages::click(offlineQuit->backButton);
    pages::settle();
    expectLoginUnchanged();

    // A second round opens the page again and leaves it by Escape this time.
    pages::pressEscape();
    pages::settle();
    ASSERT_EQ(pages::top(), offlineQuit);
    pages::pressEscape();
    pages::settle();
    expectLoginUnchanged();
}

TEST_F(QuitPagesTest, OfflineExitEndsTheProgram) {
    openOfflineQuitOverFilledLogin();
    // Exit clears running at once, without settling.
    pages::click(offlineQuit->exitButton);
    EXPECT_FALSE(Game::getInstance()->running);
}

TEST_F(QuitPagesTest, OfflineLoginLeavesForAFreshLoginPage) {
    // Escape from the register page opens the offline quit page. Its login button must then clear
    // the register fields and leave only the login page.
    pages::click(login->registerButton);
    pages::settle();
    auto* registration = pages::page<RegisterScreen>(RegisterScreenId);
    pages::type(registration->usernameField, "player1");
    pages::pressEscape();
    pages::settle();
    pages::click(offlineQuit->loginButton);
    pages::settle();
    EXPECT_EQ(pages::top(), login);
    EXPECT_EQ(pages::depth(), 1u);
    EXPECT_EQ(pages::contents(registration->usernameField), "");
    EXPECT_TRUE(Game::getInstance()->running);
}

TEST_F(QuitPagesTest, LoggedInBackAndEscapeResumeThePageBelowUnchanged) {
    ScreenManager::getInstance()->switchTo(HomeScreenId);
    pages::settle();
    auto* home = pages::page<HomeScreen>(HomeScreenId);
    pages::pressTab();
    ASSERT_TRUE(home->singlePlayerButton->selected);
    // Both ways out of the quit page must keep Tab's selection of single player on home.
    for (bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Escape" : "Back");
        pages::pressEscape();
        pages::settle();
        ASSERT_EQ(pages::top(), quit);
        if (byEscape)
            pages::pressEscape();
        else
            pages::click(quit->backButton);
        pages::settle();
        EXPECT_EQ(pages::top(), home);
        EXPECT_EQ(pages::depth(), 1u);
        EXPECT_TRUE(home->singlePlayerButton->selected);
    }
}

TEST_F(QuitPagesTest, QuitPagesDescribeTheButtonUnderThePointer) {
    // Escape from the login page opens the offline quit page, whose description follows the button
    // under the pointer after one frame.
    pages::pressEscape();
    pages::settle();
    pages::hover(offlineQuit->exitButton);
    pages::frame();
    EXPECT_EQ(pages::plain(offlineQuit->descriptionBox->text.getString()),
              "Exit the game and closes the program.");
    pages::hover(offlineQuit->backButton);
    pages::frame();
    EXPECT_EQ(pages::plain(offlineQuit->descriptionBox->text.getString()), "Leave the quit screen.");
}
