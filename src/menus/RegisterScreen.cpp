/*
 * Runs the registration page: three fields, Enter and Back, and a description box that follows
 * focus. Each frame, Return outside the two buttons presses Enter. attemptRegistration then
 * connects first, checks the lengths and that both password entries match, and asks the server to
 * create the account. On success the client stores the returned account data and the page switches
 * to the home page. Bad input or a taken name leaves the player here with a notification. Escape
 * opens the offline quit page.
 */
#include "menus/RegisterScreen.h"

#include "core/InputManager.h"
#include "core/ScreenId.h"
#include "core/ScreenManager.h"
#include "core/WindowManager.h"
#include "menus/TextFieldContent.h"
#include "net/ClientManager.h"
#include "ui/Button.h"
#include "ui/Section.h"
#include "ui/TextBox.h"
#include "ui/TextInput.h"

namespace {
const char* const introText =
    "Enter username once and password twice to register an account. Enter a minimum of 5 characters.";
const char* const connectFailedMessage =
    "Failed to connect with server. The server may be down, or you may not be connected to the Internet.";
const char* const tooShortMessage = "Enter a minimum of 5 characters for each input.";
const char* const takenMessage = "This username has already been taken.";
const char* const mismatchMessage = "The passwords do not match.";
// Counts sf::String characters, as on the login page, so accented letters count once each.
constexpr std::size_t minimumLength = 5;
} // namespace

// The widget table, one row per widget; the columns are each constructor's arguments.
// clang-format off
RegisterScreen::RegisterScreen()
    : outerPanel(new Section(       0.f, 0.f, 420.f, 495.f, WindowManager::getInstance()->darkColor,   true)),
      innerPanel(new Section(       0.f, 0.f, 400.f, 475.f, WindowManager::getInstance()->mediumColor, false)),
      title(new TextBox(            1, true,  false, "REGISTER",   0.f,    -162.5f, 300.f)),
      descriptionBox(new TextBox(   1, false, true,  introText,    0.f,    -87.5f,  300.f)),
      usernameLabel(new TextBox(    0, false, false, "Username: ", -140.f, -12.5f,  300.f)),
      passwordLabel(new TextBox(    0, false, false, "Password: ", -140.f, 37.5f,   250.f)),
      repeatLabel(new TextBox(      0, false, false, "Password: ", -140.f, 87.5f,   250.f)),
      usernameField(new TextInput(  -60.f, -12.5f, 200.f, 30.f, false)),
      passwordField(new TextInput(  -60.f, 37.5f,  200.f, 30.f, true)),
      repeatField(new TextInput(    -60.f, 87.5f,  200.f, 30.f, true)),
      backButton(new Button(        LoginScreenId, "Back",  87.5f,  162.5f, 150.f, 50.f)),
      enterButton(new Button(       HomeScreenId,  "Enter", -87.5f, 162.5f, 150.f, 50.f)) {
    // clang-format on
    elements = {outerPanel,  innerPanel,    title,         descriptionBox, usernameLabel, passwordLabel,
                repeatLabel, usernameField, passwordField, repeatField,    backButton,    enterButton};
    // Enter comes before Back in this list, although Back is built first.
    selectables = {usernameField, passwordField, repeatField, enterButton, backButton};

    addDescription(*descriptionBox, nullptr, introText);
    addDescription(*descriptionBox, usernameField, "Enter a username with 5 characters or more.");
    addDescription(*descriptionBox, passwordField, "Enter a password with 5 characters or more.");
    addDescription(*descriptionBox, repeatField,
                   "Enter password a second time that matches the above password.");
    addDescription(*descriptionBox, enterButton, "Register a new account with the above credentials.");
    addDescription(*descriptionBox, backButton, "Return to the login menu.");
    addDescription(*descriptionBox, closeButton, "Quit the game.");
    *descriptionBox = descriptions.at(nullptr);
}

void RegisterScreen::update() {
    Screen::update();
    InputManager* input = InputManager::getInstance();
    ScreenManager* manager = ScreenManager::getInstance();

    // Return anywhere but on the two buttons means Enter.
    if (input->enter && !backButton->selected && !enterButton->selected) enterButton->pressed = true;

    if (enterButton->activated()) {
        // Only a failed connect returns false; this skips the description refresh and the escape
        // check for the frame.
        if (!attemptRegistration()) return;
    } else if (backButton->activated()) {
        // Going back switches to the login page without closing a connection opened here, so a
        // login made afterwards reuses it.
        manager->switchTo(backButton->targetScreen);
    }

    showDescription(*descriptionBox,
                    {usernameField, passwordField, repeatField, enterButton, backButton, closeButton});

    if (input->escape) manager->pushScreen(OfflineCloseScreenId, "");
}

bool RegisterScreen::attemptRegistration() {
    ScreenManager* manager = ScreenManager::getInstance();
    ClientManager* client = ClientManager::getInstance();

    // Unlike the login page, this page connects before it looks at the input.
    if (!client->connected && !client->connect(addressFile.read())) {
        manager->pushScreen(NotificationScreenId, connectFailedMessage);
        return false;
    }

    // The first password entry is copied once and used for both the length check and the
    // comparison.
    const sf::String password = passwordField->text.getString();
    // All three inputs need five characters. For example, a username of "abcd" fails even when
    // both passwords match. The connection opened above stays open on this path.
    if (usernameField->text.getString().getSize() < minimumLength || password.getSize() < minimumLength ||
        repeatField->text.getString().getSize() < minimumLength) {
        manager->pushScreen(NotificationScreenId, tooShortMessage);
        return true;
    }

    // sf::String comparison is exact, so "Secret1" against "secret1" counts as a mismatch.
    if (password != repeatField->text.getString()) {
        manager->pushScreen(NotificationScreenId, mismatchMessage);
        // After a mismatch the connection is closed, so the next attempt connects again.
        client->disconnect();
        return true;
    }

    // Blocks in the client until a reply or the timeout. On acceptance the client also takes the
    // returned username and stats.
    if (client->registerAccount(TextFieldContent::utf8(*usernameField),
                                TextFieldContent::utf8(*passwordField))) {
        manager->switchTo(enterButton->targetScreen);
    } else if (client->connected) {
        manager->pushScreen(NotificationScreenId, takenMessage);
        client->disconnect();
    }
    // Otherwise the server never answered: the client has already dropped the
    // connection and said so, and "taken" would be wrong.
    return true;
}
