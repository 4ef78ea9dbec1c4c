/*
 * Runs the start page. It checks and sends credentials, opens the server connection on demand, and
 * routes the other buttons to registration, instructions, an offline game or program exit. Each
 * update first lets Return stand for Login, then acts on the first activated button, refreshes the
 * focus description and handles escape. Login goes through attemptLogin, which checks the input
 * lengths, connects to the address read from IP.txt, asks the server, and either switches to the
 * home page or pushes a notification. The constructor also loads the alert sound and starts the
 * menu music.
 */
#include "menus/LoginScreen.h"

#include "core/BackgroundAnimation.h"
#include "core/InputManager.h"
#include "core/ScreenId.h"
#include "core/ScreenManager.h"
#include "core/WindowManager.h"
#include "media/SoundManager.h"
#include "menus/TextFieldContent.h"
#include "net/ClientManager.h"
#include "ui/Button.h"
#include "ui/Section.h"
#include "ui/TextBox.h"
#include "ui/TextInput.h"

namespace {
const char* const welcomeText = "Welcome to the game! Login to access multiplayer.";
const char* const tooShortMessage = "Enter a minimum of 5 characters for each input.";
const char* const connectFailedMessage =
    "Failed to connect with server. The server may be down, or you may not be connected to the Internet.";
const char* const refusedMessage =
    "Bad input credentials. The username password combination may be wrong, the account may already be "
    "logged in, or you are not connected to the server, check the IP.txt.";
// Counts sf::String characters, not UTF-8 bytes. For example, "José1" has size 5 and passes,
// although its UTF-8 form is 6 bytes.
constexpr std::size_t minimumLength = 5;
} // namespace

// The widget table, one row per widget; the columns are each constructor's arguments.
// clang-format off
LoginScreen::LoginScreen()
    : descriptionBox(new TextBox(       1, false, true,  welcomeText,  0.f,    -137.5f, 300.f)),
      outerPanel(new Section(           0.f, 0.f, 420.f, 595.f, WindowManager::getInstance()->darkColor,   true)),
      innerPanel(new Section(           0.f, 0.f, 400.f, 575.f, WindowManager::getInstance()->mediumColor, false)),
      title(new TextBox(                1, true,  false, "TUMBLEWICK", 0.f,    -212.5f, 300.f)),
      usernameLabel(new TextBox(        0, false, false, "Username: ", -140.f, -62.5f,  250.f)),
      passwordLabel(new TextBox(        0, false, false, "Password: ", -140.f, -12.5f,  250.f)),
      usernameField(new TextInput(      -60.f, -62.5f, 200.f, 30.f, false)),
      passwordField(new TextInput(      -60.f, -12.5f, 200.f, 30.f, true)),
      loginButton(new Button(           HomeScreenId,        "Login",        -87.5f, 62.5f,  150.f, 50.f)),
      registerButton(new Button(        RegisterScreenId,    "Register",     87.5f,  62.5f,  150.f, 50.f)),
      instructionsButton(new Button(    InstructionScreenId, "Instructions", 87.5f,  137.5f, 150.f, 50.f)),
      offlineButton(new Button(         GameScreenId,        "Offline",      -87.5f, 137.5f, 150.f, 50.f)),
      exitButton(new Button(            UnopenedScreen,      "Exit",         0.f,    212.5f, 150.f, 50.f)) {
    // clang-format on
    elements = {outerPanel,         innerPanel,    title,         descriptionBox, usernameLabel,
                passwordLabel,      usernameField, passwordField, loginButton,    registerButton,
                instructionsButton, offlineButton, exitButton};
    // The two fields come before the buttons in this list.
    selectables = {usernameField,      passwordField, loginButton, registerButton,
                   instructionsButton, offlineButton, exitButton};

    addDescription(*descriptionBox, nullptr, welcomeText);
    addDescription(*descriptionBox, usernameField, "Enter account username.");
    addDescription(*descriptionBox, passwordField, "Enter account password.");
    addDescription(*descriptionBox, loginButton, "Login with the given username and password.");
    addDescription(*descriptionBox, registerButton, "Register a new account.");
    addDescription(*descriptionBox, instructionsButton, "New to the game? Learn how to play.");
    addDescription(*descriptionBox, offlineButton,
                   "Play a singleplayer offline game. Stats are not saved in this mode.");
    addDescription(*descriptionBox, exitButton, "Exit the program. See you next time!");
    addDescription(*descriptionBox, closeButton, "Quit the game.");
    // Until the pointer is first looked at, the page shows its welcome.
    *descriptionBox = descriptions.at(nullptr);

    alertSound.setBuffer(*SoundManager::getInstance()->getSound("scream"));
    // Every page is built at start-up, so the menu music starts with the program.
    SoundManager::getInstance()->playSong(true, "Sounds/Slamstorm.ogg");
}

void LoginScreen::onEnter() {
    BackgroundAnimation::getInstance()->state = FadingIn;
}

void LoginScreen::update() {
    Screen::update();
    InputManager* input = InputManager::getInstance();
    ScreenManager* manager = ScreenManager::getInstance();

    // Return in a field, or with no button focused, means Login.
    const bool buttonFocused = loginButton->selected || registerButton->selected ||
                               instructionsButton->selected || offlineButton->selected ||
                               exitButton->selected;
    // Return becomes a press of Login instead of a separate path. For example, pressing Return
    // while typing in the password field logs in, while Return on Register is left to that button.
    if (input->enter && !buttonFocused) loginButton->pressed = true;

    if (loginButton->activated()) {
        // Too-short input skips the description refresh and the escape check for the rest of this
        // frame.
        if (!attemptLogin()) return;
    } else if (registerButton->activated()) {
        manager->switchTo(registerButton->targetScreen);
    } else if (offlineButton->activated()) {
        // The song changes before the switch, so the offline game starts with its own music.
        SoundManager::getInstance()->playSong(true, "Sounds/Drumquake.ogg");
        manager->switchTo(offlineButton->targetScreen);
    } else if (instructionsButton->activated()) {
        manager->pushScreen(instructionsButton->targetScreen, "");
    } else if (exitButton->activated()) {
        // Exit goes through quit(), as on the offline quit page, rather than dropping the
        // connection directly.
        manager->quit();
        input->clearKeys();
    }

    showDescription(*descriptionBox, {loginButton, registerButton, instructionsButton, offlineButton,
                                      exitButton, usernameField, passwordField, closeButton});

    // Always the offline quit page, whatever the close button targets, because nobody is logged in
    // here.
    if (input->escape) manager->pushScreen(OfflineCloseScreenId, "");
}

bool LoginScreen::attemptLogin() {
    ScreenManager* manager = ScreenManager::getInstance();
    ClientManager* client = ClientManager::getInstance();

    // Checked before anything touches the file or the network.
    if (usernameField->text.getString().getSize() < minimumLength ||
        passwordField->text.getString().getSize() < minimumLength) {
        manager->pushScreen(NotificationScreenId, tooShortMessage);
        return false;
    }

    // Connects only when no connection is open, so a connection kept after an earlier refused
    // login is reused. The address file is read again on every new attempt.
    if (!client->connected && !client->connect(addressFile.read())) {
        manager->pushScreen(NotificationScreenId, connectFailedMessage);
        playAlertUnlessPlaying();
    }
    // A failed connect returns true, so the frame goes on to the description and escape checks
    // with the failure notice already pushed.
    if (!client->connected) return true;

    // login() blocks inside the client until a reply arrives or the response timeout passes; on a
    // timeout the client has already switched pages and shown its own notice.
    if (client->login(TextFieldContent::utf8(*usernameField), TextFieldContent::utf8(*passwordField))) {
        // The alert sound also plays on success.
        alertSound.play();
        manager->switchTo(loginButton->targetScreen);
    } else {
        // A refusal leaves the connection open, so the next attempt skips connect() and sends the
        // credentials straight away.
        playAlertUnlessPlaying();
        manager->pushScreen(NotificationScreenId, refusedMessage);
    }
    return true;
}

void LoginScreen::playAlertUnlessPlaying() {
    // The sound is started only when it is not already playing, so repeated failures in quick
    // succession do not restart it from the beginning.
    if (alertSound.getStatus() != sf::Sound::Playing) alertSound.play();
}
