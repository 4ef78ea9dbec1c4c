/*
 * Drives the registration page with the pages helpers and checks what Return, Escape and Tab do
 * there. SetUp starts on the login page, clicks its register button, lets the change settle and
 * keeps a pointer to the registration page. It then points that page's address file at a path it
 * first removes, so every attempt to reach the server fails. Each test types or presses keys, then
 * reads back the top page, the notification text or a field's contents.
 */
#include "menus/RegisterScreen.h"
#include "core/ScreenId.h"
#include "menus/LoginScreen.h"
#include "net/ClientManager.h"
#include "support/PageDriver.h"
#include "ui/Button.h"
#include "ui/Selectable.h"
#include "ui/TextBox.h"
#include "ui/TextInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

namespace {
class RegisterPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pages::start();
        pages::click(pages::page<LoginScreen>(LoginScreenId)->registerButton);
        pages::settle();
        registration = pages::page<RegisterScreen>(RegisterScreenId);
        ASSERT_EQ(pages::top(), registration);
        // No address file at all: every connection attempt fails.
        registration->addressFile.path =
            ::testing::TempDir() + "register-missing-ip-" + std::to_string(::getpid()) + ".txt";
        // The process id in the name keeps concurrent test processes apart, and removing the path
        // means no file left by an earlier run can be found.
        std::remove(registration->addressFile.path.c_str());
    }

    RegisterScreen* registration = nullptr;
};
} // namespace

TEST_F(RegisterPageTest, ReturnInAFieldRegistersAndTheFailedConnectionIsReported) {
    pages::type(registration->usernameField, "player1");
    pages::type(registration->repeatField, "abc");
    pages::pressEnter();
    // It connects before it looks at the input, so the short repeat is not what is reported.
    EXPECT_EQ(pages::notification(),
              "Failed to connect with server. The server may be down, or you may not be connected to the "
              "Internet.");
    EXPECT_FALSE(ClientManager::getInstance()->connected);
    // Escape closes the notification. After settling, the username is still there, so a failed
    // attempt leaves the form as it was typed.
    pages::pressEscape();
    pages::settle();
    EXPECT_EQ(pages::contents(registration->usernameField), "player1");
}

TEST_F(RegisterPageTest, ReturnOnBackReturnsToTheLoginPageWithEmptyFields) {
    pages::type(registration->usernameField, "player1");
    // Selecting Back directly, without Tab, makes Return act on that button.
    registration->backButton->selected = true;
    pages::pressEnter();
    pages::settle();
    EXPECT_EQ(pages::top(), pages::page(LoginScreenId));
    // A depth of one means the registration page was taken off the stack, not left below the login
    // page.
    EXPECT_EQ(pages::depth(), 1u);
    EXPECT_EQ(pages::contents(registration->usernameField), "");
}

TEST_F(RegisterPageTest, EscapeOpensTheOfflineQuitPage) {
    pages::pressEscape();
    EXPECT_EQ(pages::top(), pages::page(OfflineCloseScreenId));
}

TEST_F(RegisterPageTest, TabWalksTheFieldsThenEnterThenBack) {
    const std::vector<Selectable*> order = {registration->usernameField, registration->passwordField,
                                            registration->repeatField, registration->enterButton,
                                            registration->backButton};
    // The first Tab is expected to select the username field, and each further Tab moves focus one
    // step along the list.
    for (Selectable* expected : order) {
        pages::pressTab();
        EXPECT_TRUE(expected->selected);
    }
}
