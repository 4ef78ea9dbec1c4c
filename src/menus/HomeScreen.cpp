/*
 * Builds the logged-in main menu from a fixed set of widgets and, on each frame, turns the first
 * activated button into a page change. The single-player, queue and logout buttons take their
 * destination from the button's own target. The profile and instructions buttons name their page
 * ids directly. The description box shows the text registered for the focused widget, with the
 * null key as the default. Escape pushes whatever page the inherited close button targets. Logging
 * out switches to the login page before the server connection is dropped.
 */
#include "menus/HomeScreen.h"

#include "core/BackgroundAnimation.h"
#include "core/InputManager.h"
#include "core/ScreenId.h"
#include "core/ScreenManager.h"
#include "core/WindowManager.h"
#include "media/SoundManager.h"
#include "net/ClientManager.h"
#include "ui/Button.h"
#include "ui/Section.h"
#include "ui/TextBox.h"

namespace {
// Used twice: as the box's starting text and as the default description under the null key.
const char* const welcomeText =
    "The game is now connected with the server. Access the multiplayer features from this menu.";
}

// The widget table, one row per widget; the columns are each constructor's arguments.
// clang-format off
HomeScreen::HomeScreen()
    : outerPanel(new Section(         0.f, 0.f, 420.f, 470.f, WindowManager::getInstance()->darkColor,   true)),
      innerPanel(new Section(         0.f, 0.f, 400.f, 450.f, WindowManager::getInstance()->mediumColor, false)),
      title(new TextBox(              1, true,  false, "HOME",      0.f, -150.f, 300.f)),
      descriptionBox(new TextBox(     1, false, true,  welcomeText, 0.f, -75.f,  300.f)),
      singlePlayerButton(new Button(  NetworkedSinglePlayerId, "Singleplayer", -87.5f, 0.f,   150.f, 50.f)),
      multiplayerButton(new Button(   QueueScreenId,           "Multiplayer",  87.5f,  0.f,   150.f, 50.f)),
      profileButton(new Button(       ProfileScreenId,         "Profile",      -87.5f, 75.f,  150.f, 50.f)),
      instructionsButton(new Button(  InstructionScreenId,     "Instructions", 87.5f,  75.f,  150.f, 50.f)),
      logoutButton(new Button(        LoginScreenId,           "Logout",       0.f,    150.f, 150.f, 50.f)) {
    // clang-format on
    elements = {outerPanel,     innerPanel,         title,
                descriptionBox, singlePlayerButton, multiplayerButton,
                profileButton,  instructionsButton, logoutButton};
    selectables = {singlePlayerButton, multiplayerButton, profileButton, instructionsButton, logoutButton};

    // The null key is the fallback entry. The constructor's last line reads it back with
    // descriptions.at(nullptr), so that line depends on this entry existing.
    addDescription(*descriptionBox, nullptr, welcomeText);
    addDescription(*descriptionBox, singlePlayerButton,
                   "Play a singleplayer game. Stats will be saved to the profile page.");
    addDescription(*descriptionBox, multiplayerButton,
                   "Join the multiplayer queue and look for an available game.");
    addDescription(*descriptionBox, profileButton,
                   "View account stats tracked from singleplayer and multiplayer.");
    addDescription(*descriptionBox, instructionsButton, "New to the game? Learn how to play.");
    addDescription(*descriptionBox, logoutButton, "Logout of this account and return back to the main menu.");
    // The close button is not in selectables, but it is passed to showDescription below, so
    // focusing it still shows this text.
    addDescription(*descriptionBox, closeButton, "Quit the game.");
    *descriptionBox = descriptions.at(nullptr);
}

// Runs every time this page becomes current, so returning from the queue or a game restarts the
// background fade.
void HomeScreen::onEnter() {
    BackgroundAnimation::getInstance()->state = FadingIn;
}

void HomeScreen::update() {
    Screen::update();
    ScreenManager* manager = ScreenManager::getInstance();
    InputManager* input = InputManager::getInstance();

    // The else-if chain means at most one button acts per frame, checked in this order.
    if (singlePlayerButton->activated()) {
        startSinglePlayer();
    } else if (multiplayerButton->activated()) {
        // Pushed rather than switched, so the home page stays underneath the queue page.
        manager->pushScreen(multiplayerButton->targetScreen, "");
    } else if (profileButton->activated()) {
        manager->pushScreen(ProfileScreenId, "");
    } else if (instructionsButton->activated()) {
        manager->pushScreen(InstructionScreenId, "");
    } else if (logoutButton->activated()) {
        // The page switch comes before disconnect(). That call joins the receiver thread, so this
        // frame waits until the thread has stopped.
        manager->switchTo(logoutButton->targetScreen);
        ClientManager::getInstance()->disconnect();
        input->clearKeys();
    }

    // The same six widgets that received descriptions in the constructor, the close button
    // included.
    showDescription(*descriptionBox, {singlePlayerButton, multiplayerButton, profileButton,
                                      instructionsButton, logoutButton, closeButton});

    // Checked after the buttons, so a frame in which a button acted can still push the close page
    // if escape is also down.
    if (input->escape) manager->pushScreen(closeButton->targetScreen, "");
}

void HomeScreen::startSinglePlayer() {
    ScreenManager* manager = ScreenManager::getInstance();
    // Until the server-run game page exists, asking the server for a game
    // would start one nobody can see or play.
    if (manager->screens.count(singlePlayerButton->targetScreen) == 0) return;
    // ClientManager::startSinglePlayer resets gameOver, versusMode and the versus slot before
    // sending the request. The page switch comes last, so the first game states from the server
    // land in playerOne.
    SoundManager::getInstance()->playRandomSong();
    ClientManager::getInstance()->startSinglePlayer();
    manager->switchTo(singlePlayerButton->targetScreen);
}
