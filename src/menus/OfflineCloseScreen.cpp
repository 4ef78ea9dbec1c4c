#include "menus/OfflineCloseScreen.h"

#include "core/BackgroundAnimation.h"
#include "core/InputManager.h"
#include "core/ScreenId.h"
#include "core/ScreenManager.h"
#include "core/WindowManager.h"
#include "ui/Button.h"
#include "ui/Section.h"
#include "ui/TextBox.h"

namespace {
const char* const questionText = "Are you sure you want to quit the game?";
}

// The widget table, one row per widget; the columns are each constructor's arguments.
// clang-format off
OfflineCloseScreen::OfflineCloseScreen()
    : outerPanel(new Section(     0.f, 0.f, 420.f, 395.f, WindowManager::getInstance()->darkColor,   true)),
      innerPanel(new Section(     0.f, 0.f, 400.f, 375.f, WindowManager::getInstance()->mediumColor, false)),
      title(new TextBox(          1, true,  false, "QUIT",       0.f, -112.5f, 300.f)),
      descriptionBox(new TextBox( 1, false, true,  questionText, 0.f, -37.5f,  300.f)),
      loginButton(new Button(     LoginScreenId,  "Login", -87.5f, 37.5f,  150.f, 50.f)),
      exitButton(new Button(      UnopenedScreen, "Exit",  87.5f,  37.5f,  150.f, 50.f)),
      backButton(new Button(      UnopenedScreen, "Back",  0.f,    112.5f, 150.f, 50.f)) {
    // clang-format on
    closeButton->visible = false;
    elements = {outerPanel, innerPanel, title, descriptionBox, loginButton, exitButton, backButton};
    selectables = {loginButton, exitButton, backButton};

    addDescription(*descriptionBox, nullptr, questionText);
    addDescription(*descriptionBox, loginButton, "Login to the game.");
    addDescription(*descriptionBox, exitButton, "Exit the game and closes the program.");
    addDescription(*descriptionBox, backButton, "Leave the quit screen.");
    *descriptionBox = descriptions.at(nullptr);
}

void OfflineCloseScreen::update() {
    Screen::update();
    ScreenManager* manager = ScreenManager::getInstance();
    InputManager* input = InputManager::getInstance();

    if (loginButton->activated()) {
        manager->switchTo(loginButton->targetScreen);
        BackgroundAnimation::getInstance()->state = FadingIn;
        input->clearKeys();
    } else if (exitButton->activated()) {
        // This page also opens over a login page that holds a connection (a
        // refused login keeps it), so leave through quit(), which closes any
        // open connection instead of leaving its receiving thread running at exit.
        manager->quit();
        input->clearKeys();
    } else if (backButton->activated() || input->escape) {
        closeOverlay();
    }

    showDescription(*descriptionBox, {loginButton, exitButton, backButton});
}

void OfflineCloseScreen::draw() {
    drawDimmedOverlay();
}
