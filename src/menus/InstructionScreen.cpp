/*
 * Shows a read-only help overlay: a panel of fixed text with a single Back button. The inherited
 * close button is hidden. The page draws only through the dimmed-overlay helper and closes itself
 * on Back or escape, leaving the page beneath as it was.
 */
#include "menus/InstructionScreen.h"

#include "core/InputManager.h"
#include "core/ScreenId.h"
#include "core/WindowManager.h"
#include "ui/Button.h"
#include "ui/Section.h"
#include "ui/TextBox.h"

namespace {
// The doubled newlines leave a blank line between the paragraphs of the wrapped text.
const char* const howToPlay =
    "Tumblewick is a match 3 game similar to Zorblat Attack. Match 3 similar blocks together to clear them "
    "from the board.\n\n"
    "Press the up, down, left, or right arrow keys to move the cursor.\n\n"
    "Press W, A, S, or D to swap the current block with the top, left, bottom, or right respective block.\n\n"
    "Press Q to give the board an extra layer of bottom blocks.";
}

// The widget table, one row per widget; the columns are each constructor's arguments.
// clang-format off
InstructionScreen::InstructionScreen()
    : outerPanel(new Section(       0.f, 0.f, 420.f, 570.f, WindowManager::getInstance()->darkColor,   true)),
      innerPanel(new Section(       0.f, 0.f, 400.f, 550.f, WindowManager::getInstance()->mediumColor, false)),
      title(new TextBox(            1, true,  false, "INSTRUCTIONS", 0.f, -200.f, 300.f)),
      instructionsText(new TextBox( 1, false, true,  howToPlay,      0.f, 0.f,    300.f)),
      // The target is never opened: Back only closes this page.
      backButton(new Button(        HomeScreenId, "Back", 0.f, 200.f, 150.f, 50.f)) {
    // clang-format on
    closeButton->visible = false;
    elements = {outerPanel, innerPanel, title, instructionsText, backButton};
    // Back is the only selectable widget, so focus cannot leave it.
    selectables = {backButton};
}

void InstructionScreen::update() {
    Screen::update();
    // Escape does the same as Back here, so this overlay never opens a quit page the way the menus
    // beneath it do.
    if (backButton->activated() || InputManager::getInstance()->escape) closeOverlay();
}

// All drawing goes through the shared dimmed-overlay helper.
void InstructionScreen::draw() {
    drawDimmedOverlay();
}
