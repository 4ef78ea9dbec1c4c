/*
 * Exercises the login page through the page driver: connection failures, keyboard focus order, the
 * description box and the pages its buttons lead to. Each test points the page's address file at a
 * per-process temporary path, and the client's port may be moved to a port nothing listens on.
 * TearDown deletes that file and restores ServerPort. Notices such as the short-input and
 * connection-failure messages appear over login and are read back through pages::notification.
 */
#include "menus/LoginScreen.h"
#include "core/ScreenId.h"
#include "menus/InstructionScreen.h"
#include "menus/OfflineCloseScreen.h"
#include "net/ClientManager.h"
#include "support/PageDriver.h"
#include "ui/Button.h"
#include "ui/Selectable.h"
#include "ui/TextBox.h"
#include "ui/TextInput.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Network/TcpListener.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {
const std::string tooShort = "Enter a minimum of 5 characters for each input.";
const std::string connectFailed =
    "Failed to connect with server. The server may be down, or you may not be connected to the Internet.";

class LoginPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pages::start();
        login = pages::page<LoginScreen>(LoginScreenId);
        // A file of this process only, so parallel tests never see each other's address.
        addressPath = ::testing::TempDir() + "login-ip-" + std::to_string(::getpid()) + ".txt";
        std::remove(addressPath.c_str());
        // Redirects the page's address file so the test controls whether it exists and what it
        // holds.
        login->addressFile.path = addressPath;
    }
    void TearDown() override {
        std::remove(addressPath.c_str());
        // Tests move the client to a closed port, so the normal server port is restored here.
        ClientManager::getInstance()->port = ServerPort;
    }

    void writeAddressFile(const std::string& content) { std::ofstream(addressPath) << content; }

    void fillIn(const std::string& username, const std::string& password) {
        pages::type(login->usernameField, username);
        pages::type(login->passwordField, password);
    }

    LoginScreen* login = nullptr;
    std::string addressPath;
};

// A loopback port with nothing listening on it.
unsigned short closedPort() {
    // Listening on AnyPort lets the system choose a free loopback port. Closing the listener
    // leaves that port with nothing listening, so a connection to it fails.
    sf::TcpListener listener;
    listener.listen(sf::Socket::AnyPort, sf::IpAddress::LocalHost);
    const unsigned short port = listener.getLocalPort();
    listener.close();
    return port;
}
} // namespace

TEST_F(LoginPageTest, AnUnusableAddressFailsToConnectCleanly) {
    struct Case {
        const char* name;
        bool fileExists;
        std::string content;
    };
    // A missing file and an empty file give no usable address. A loopback address reaches the
    // closed port and is refused.
    const Case cases[] = {
        {"missing file", false, ""}, {"empty file", true, ""}, {"no server listening", true, "127.0.0.1\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarting for each case clears the notice and state that the previous case left behind.
        pages::start();
        std::remove(addressPath.c_str());
        if (c.fileExists) writeAddressFile(c.content);
        ClientManager::getInstance()->port = closedPort();
        fillIn("player1", "secret1");
        pages::click(login->loginButton);
        EXPECT_EQ(pages::notification(), connectFailed);
        EXPECT_FALSE(ClientManager::getInstance()->connected);
        // A failed connection plays the alert sound as well as showing the notice.
        EXPECT_EQ(login->alertSound.getStatus(), sf::Sound::Playing);
        // The page below keeps what the player typed.
        EXPECT_EQ(pages::contents(login->usernameField), "player1");
    }
}

TEST_F(LoginPageTest, ReturnLogsInFromAFieldButFollowsAFocusedButton) {
    // "abc" is shorter than the five characters the notice asks for. Return from a field therefore
    // attempts a login and shows tooShort, and Escape then dismisses the notice.
    fillIn("abc", "abc");
    pages::pressEnter();
    EXPECT_EQ(pages::notification(), tooShort);
    pages::pressEscape();
    pages::settle();
    ASSERT_EQ(pages::top(), login);

    // Setting selected by hand gives the button focus, and Return follows it instead of logging
    // in.
    login->instructionsButton->selected = true;
    pages::pressEnter();
    EXPECT_EQ(pages::top(), pages::page(InstructionScreenId));
}

TEST_F(LoginPageTest, EscapeOpensTheOfflineQuitPage) {
    pages::pressEscape();
    EXPECT_EQ(pages::top(), pages::page(OfflineCloseScreenId));
    EXPECT_EQ(pages::depth(), 2u);
}

TEST_F(LoginPageTest, TheCloseButtonOpensTheOfflineQuitPageWhileDisconnected) {
    pages::click(login->closeButton);
    // The click is seen in one frame and acted on at the start of the next.
    pages::frame();
    EXPECT_EQ(pages::top(), pages::page(OfflineCloseScreenId));
}

TEST_F(LoginPageTest, InstructionsLieOverThePageAndLeaveItsFieldsAlone) {
    fillIn("player1", "secret1");
    pages::click(login->instructionsButton);
    pages::settle();
    ASSERT_EQ(pages::top(), pages::page(InstructionScreenId));
    // The login page below is frozen: its close button cannot be reached.
    pages::click(login->closeButton);
    // As in the previous test, one frame lets a click be acted on. The instructions page stays on
    // top because login is covered.
    pages::frame();
    EXPECT_EQ(pages::top(), pages::page(InstructionScreenId));
    pages::pressEscape();
    pages::settle();
    EXPECT_EQ(pages::top(), login);
    EXPECT_EQ(pages::depth(), 1u);
    EXPECT_EQ(pages::contents(login->usernameField), "player1");
    EXPECT_EQ(pages::contents(login->passwordField), "secret1");
}

TEST_F(LoginPageTest, TheDescriptionFollowsThePointer) {
    // The description is updated during a frame, so each hover is followed by one.
    pages::hover(login->passwordField);
    pages::frame();
    EXPECT_EQ(pages::plain(login->descriptionBox->text.getString()), "Enter account password.");
    pages::hover(login->closeButton);
    pages::frame();
    EXPECT_EQ(pages::plain(login->descriptionBox->text.getString()), "Quit the game.");
    pages::parkMouse();
    pages::frame();
    // Compared through unwrapped rather than plain, since this welcome text is the longer message.
    EXPECT_EQ(pages::unwrapped(login->descriptionBox->text.getString()),
              "Welcome to the game! Login to access multiplayer.");
}

TEST_F(LoginPageTest, TabWalksTheFieldsThenTheButtons) {
    // Expected Tab order: both fields first, then the buttons from login to exit, one step per
    // press.
    const std::vector<Selectable*> order = {
        login->usernameField,      login->passwordField, login->loginButton, login->registerButton,
        login->instructionsButton, login->offlineButton, login->exitButton};
    for (Selectable* expected : order) {
        pages::pressTab();
        EXPECT_TRUE(expected->selected);
    }
}

TEST_F(LoginPageTest, RegisterAndOfflineLeaveThePageWithEmptyFields) {
    // Both buttons leave the login page and clear the two fields. Each case restarts the driver so
    // it begins on login.
    for (auto [button, target] : {std::pair{login->registerButton, RegisterScreenId},
                                  std::pair{login->offlineButton, GameScreenId}}) {
        SCOPED_TRACE(target);
        pages::start();
        fillIn("player1", "secret1");
        pages::click(button);
        pages::settle();
        EXPECT_EQ(pages::top(), pages::page(target));
        EXPECT_EQ(pages::contents(login->usernameField), "");
        EXPECT_EQ(pages::contents(login->passwordField), "");
    }
}
