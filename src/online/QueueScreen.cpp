#include "online/QueueScreen.h"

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

#include <string>

namespace {
const char* const searchingText = "Looking for game";
}

// The widget table, one row per widget; the columns are each constructor's arguments.
// clang-format off
QueueScreen::QueueScreen()
    : panel(new Section(      0.f, 0.f, 420.f, 320.f, WindowManager::getInstance()->darkColor,   true)),
      innerPanel(new Section( 0.f, 0.f, 400.f, 300.f, WindowManager::getInstance()->mediumColor, false)),
      title(new TextBox(      1, true,  false, "QUEUE",       0.f, -75.f, 300.f)),
      status(new TextBox(     1, false, true,  searchingText, 0.f, 0.f,   300.f)),
      // The target is never opened: Back leaves the queue and closes this card.
      backButton(new Button(  UnopenedScreen, "Back", 0.f, 75.f, 150.f, 50.f)) {
    // clang-format on
    closeButton->visible = false;
    elements = {panel, innerPanel, title, status, backButton};
    selectables = {backButton};
}

void QueueScreen::onEnter() {
    dotsClock.restart();
    dotCount = 0;
    status->text.setString(searchingText);
    status->refresh();
    dotStep = 1;
    ClientManager* client = ClientManager::getInstance();
    client->gameOver = false;
    client->joinQueue();
    gameFound = false;
    backButton->visible = true;
}

void QueueScreen::onGameFound() {
    status->text.setString("Game found!");
    ClientManager::getInstance()->gameOver = false;
    gameFound = true;
    foundClock.restart();
    deselectAll();
    // The match is arranged; it can no longer be abandoned from here.
    backButton->visible = false;
}

void QueueScreen::update() {
    Screen::update();
    step(dotsClock.getElapsedTime(), foundClock.getElapsedTime());
}

void QueueScreen::step(sf::Time sinceDotStep, sf::Time sinceFound) {
    InputManager* input = InputManager::getInstance();
    if (gameFound) {
        if (handOverDue(sinceFound)) handOver();
    } else {
        if (dotStepDue(sinceDotStep)) stepDots();
        if (backButton->activated() || input->escape) {
            closeOverlay();
            ClientManager::getInstance()->leaveQueue();
        }
    }
    // Only reachable once a match is found: the card closes, the queue place stays.
    if (input->escape) closeOverlay();
}

void QueueScreen::stepDots() {
    dotsClock.restart();
    dotCount += dotStep;
    if ((dotCount > 2 && dotStep > 0) || (dotCount < 1 && dotStep < 0)) dotStep = -dotStep;
    status->text.setString(searchingText + std::string(static_cast<std::size_t>(dotCount), '.'));
}

void QueueScreen::handOver() {
    ScreenManager* manager = ScreenManager::getInstance();
    // Without a versus page to go to, the card stays on "Game found!" (Escape
    // still closes it) instead of switching to nothing.
    if (manager->screens.count(MultiplayerScreenId) == 0) return;
    state = FadingOut;
    manager->switchTo(MultiplayerScreenId);
    SoundManager::getInstance()->playRandomSong();
    BackgroundAnimation::getInstance()->state = FadingOut;
}

void QueueScreen::draw() {
    drawDimmedOverlay();
}
