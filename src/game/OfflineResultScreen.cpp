/*
 * Builds the page shown after an offline game: two stacked panels, a title, a description box, the
 * final score and buttons for login and another game. Each update rewrites the score from
 * lastScore, switches pages when a button is activated, and passes the buttons to showDescription
 * with the texts registered in the constructor. Escape opens the close page as an overlay when
 * that page exists.
 */
#include "game/OfflineResultScreen.h"

#include "core/BackgroundAnimation.h"
#include "core/InputManager.h"
#include "core/ScreenId.h"
#include "core/ScreenManager.h"
#include "core/WindowManager.h"
#include "game/LastScore.h"
#include "ui/Button.h"
#include "ui/Section.h"
#include "ui/TextBox.h"

#include <string>

namespace {
constexpr int centred = 1;
const char* const gameOverText = "Game over! Play another offline game?";

bool isRegistered(int id) { return ScreenManager::getInstance()->screens.count(id) > 0; }
} // namespace

OfflineResultScreen::OfflineResultScreen() {
    WindowManager* look = WindowManager::getInstance();
    outerPanel = new Section(0.f, 0.f, 420.f, 410.f, look->darkColor, true);
    innerPanel = new Section(0.f, 0.f, 400.f, 390.f, look->mediumColor, false);
    title = new TextBox(centred, true, false, "GAME OVER", 0.f, -120.f, 300.f);
    descriptionBox = new TextBox(centred, false, true, gameOverText, 0.f, -45.f, 300.f);
    scoreLabel = new TextBox(centred, false, false, "Score:", 0.f, 5.f, 1.f);
    scoreBox = new TextBox(centred, true, false, "0", 0.f, 45.f, 300.f);
    loginButton = new Button(LoginScreenId, "Login", -87.5f, 120.f, 150.f, 50.f);
    playAgainButton = new Button(GameScreenId, "Play Again", 87.5f, 120.f, 150.f, 50.f);

    elements = {outerPanel, innerPanel, title, descriptionBox, scoreLabel, scoreBox, loginButton, playAgainButton};
    selectables = {loginButton, playAgainButton};

    // The nullptr entry is the default text, which the box is given at the end of construction.
    addDescription(*descriptionBox, nullptr, gameOverText);
    addDescription(*descriptionBox, loginButton,
                   "Return to the login screen. Results are not saved unless logged into an account.");
    addDescription(*descriptionBox, playAgainButton, "Play another offline game.");
    addDescription(*descriptionBox, closeButton, "Quit the game.");
    *descriptionBox = descriptions.at(nullptr);
}

void OfflineResultScreen::onEnter() {
    BackgroundAnimation::getInstance()->state = FadingIn;
    // The page fades in before its first update; it must not show the previous game's score meanwhile.
    showLastScore();
}

void OfflineResultScreen::showLastScore() {
    // Rewritten every frame, so the page always shows the score of the game that ended last.
    scoreBox->text.setString(std::to_string(lastScore));
    scoreBox->refresh();
}

void OfflineResultScreen::update() {
    Screen::update();
    showLastScore();

    ScreenManager* manager = ScreenManager::getInstance();
    if (playAgainButton->activated()) {
        // The background state is set before switching to the game, which also sets FadingOut on
        // entry.
        BackgroundAnimation::getInstance()->state = FadingOut;
        manager->switchTo(playAgainButton->targetScreen);
    } else if (loginButton->activated() && isRegistered(loginButton->targetScreen)) {
        manager->switchTo(loginButton->targetScreen);
    }

    showDescription(*descriptionBox, {loginButton, playAgainButton, closeButton});

    if (InputManager::getInstance()->escape && isRegistered(OfflineCloseScreenId))
        manager->pushScreen(OfflineCloseScreenId, "");
}
