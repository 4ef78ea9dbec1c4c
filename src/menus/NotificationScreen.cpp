/*
 * Shows an error overlay whose text is written into it from outside. The header's messageBox
 * override hands out the message box, onEnter refits its border to the new text, and Back or
 * escape close the overlay.
 */
#include "menus/NotificationScreen.h"

#include "core/InputManager.h"
#include "core/ScreenId.h"
#include "core/WindowManager.h"
#include "ui/Button.h"
#include "ui/Section.h"
#include "ui/TextBox.h"

// The widget table, one row per widget; the columns are each constructor's arguments.
// clang-format off
NotificationScreen::NotificationScreen()
    : message(new TextBox(    1, false, true,  "",      0.f, 0.f,   300.f)),
      outerPanel(new Section( 0.f, 0.f, 420.f, 320.f, WindowManager::getInstance()->darkColor,   true)),
      innerPanel(new Section( 0.f, 0.f, 400.f, 300.f, WindowManager::getInstance()->mediumColor, false)),
      title(new TextBox(      1, true,  false, "ERROR", 0.f, -75.f, 300.f)),
      backButton(new Button(  UnopenedScreen, "Back", 0.f, 75.f, 150.f, 50.f)) {
    // clang-format on
    closeButton->visible = false;
    // The message box starts empty and only gets text after construction, which is why onEnter
    // rebuilds its border.
    elements = {outerPanel, innerPanel, title, message, backButton};
    selectables = {backButton};
}

void NotificationScreen::onEnter() {
    message->rebuildBorder();
}

void NotificationScreen::update() {
    Screen::update();
    // Escape dismisses the notice just like Back, so a notice never leads to a quit page.
    if (backButton->activated() || InputManager::getInstance()->escape) closeOverlay();
}

void NotificationScreen::draw() {
    drawDimmedOverlay();
}
