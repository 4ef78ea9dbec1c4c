/*
 * Builds the quit overlay: a panel, a title, a description box and four buttons, each with its own
 * description text. Each update acts on at most one activated button, with Escape counting as
 * Back, and then refreshes the description for the four buttons. draw calls only
 * drawDimmedOverlay.
 */
#include "menus/CloseScreen.h"

#include "core/BackgroundAnimation.h"
#include "core/InputManager.h"
#include "core/ScreenId.h"
#include "core/ScreenManager.h"
#include "core/WindowManager.h"
#include "net/ClientManager.h"
#include "ui/Button.h"
#include "ui/Section.h"
#include "ui/TextBox.h"

namespace {
const char* const questionText = "Are you sure you want to quit the game?";
}

// The widget table, one row per widget; the columns are each constructor's arguments.
// clang-format off
CloseScreen::CloseScreen()
    : logoutButton(new Button(    LoginScreenId,  "Logout", -87.5f, 37.5f,  150.f, 50.f)),
      outerPanel(new Section(     0.f, 0.f, 420.f, 395.f, WindowManager::getInstance()->darkColor,   true)),
      innerPanel(new Section(     0.f, 0.f, 400.f, 375.f, WindowManager::getInstance()->mediumColor, false)),
      title(new TextBox(          1, true,  false, "QUIT",       0.f, -112.5f, 300.f)),
      descriptionBox(new TextBox( 1, false, true,  questionText, 0.f, -37.5f,  300.f)),
      homeButton(new Button(      HomeScreenId,   "Home",   -87.5f, 112.5f, 150.f, 50.f)),
      exitButton(new Button(      UnopenedScreen, "Exit",   87.5f,  37.5f,  150.f, 50.f)),
      backButton(new Button(      UnopenedScreen, "Back",   87.5f,  112.5f, 150.f, 50.f)) {
    // clang-format on
    closeButton->visible = false;
    elements = {outerPanel,   innerPanel, title,      descriptionBox,
                logoutButton, homeButton, exitButton, backButton};
    selectables = {logoutButton, homeButton, exitButton, backButton};

    // The nullptr entry is the text copied into the box at the end of construction.
    addDescription(*descriptionBox, nullptr, questionText);
    addDescription(*descriptionBox, logoutButton, "Logout of the game.");
    addDescription(*descriptionBox, homeButton, "Return back to the home menu.");
    addDescription(*descriptionBox, exitButton, "Exit the game and closes the program.");
    addDescription(*descriptionBox, backButton, "Leave the quit screen.");
    *descriptionBox = descriptions.at(nullptr);
}

void CloseScreen::update() {
    Screen::update();
    ScreenManager* manager = ScreenManager::getInstance();
    ClientManager* client = ClientManager::getInstance();
    InputManager* input = InputManager::getInstance();

    // Because of the else-if chain, Logout wins over Home, Home over Exit, and Exit over Back when
    // more than one fires in a frame.
    if (logoutButton->activated()) {
        manager->switchTo(logoutButton->targetScreen);
        // Abandon any running game before the connection goes.
        client->leaveGame();
        client->disconnect();
        // Logout also sets the background animation fading in and clears input.
        BackgroundAnimation::getInstance()->state = FadingIn;
        input->clearKeys();
    } else if (homeButton->activated()) {
        manager->switchTo(homeButton->targetScreen);
        // Home leaves the game but keeps the connection.
        client->leaveGame();
    } else if (exitButton->activated()) {
        client->leaveGame();
        // Exit ignores its target screen and quits through the screen manager.
        manager->quit();
        input->clearKeys();
    } else if (backButton->activated() || input->escape) {
        // Back and Escape only close the overlay, leaving the game and the connection untouched.
        closeOverlay();
    }

    // Runs after any action, on the same four buttons listed as selectables.
    showDescription(*descriptionBox, {logoutButton, homeButton, exitButton, backButton});
}

void CloseScreen::draw() {
    drawDimmedOverlay();
}
