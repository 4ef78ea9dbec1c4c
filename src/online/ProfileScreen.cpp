/*
 * Shows a card over the home page with the account's name and statistics. The constructor builds
 * the widgets with placeholder values, puts them all in elements, and makes Back the only
 * selectable. On every visit, onEnter copies the name and counters from the ClientManager
 * singleton into the value boxes, then computes the win ratio and stores it back on the client.
 * update closes the card on Back or Escape, and draw renders it through drawDimmedOverlay.
 */
#include "online/ProfileScreen.h"

#include "core/InputManager.h"
#include "core/ScreenId.h"
#include "core/WindowManager.h"
#include "net/ClientManager.h"
#include "ui/Button.h"
#include "ui/Section.h"
#include "ui/TextBox.h"

#include <iostream>

// The widget table, one row per widget; the columns are each constructor's arguments.
// clang-format off
ProfileScreen::ProfileScreen()
    : panel(new Section(          0.f, 0.f, 420.f, 595.f, WindowManager::getInstance()->darkColor,   true)),
      innerPanel(new Section(     0.f, 0.f, 400.f, 575.f, WindowManager::getInstance()->mediumColor, false)),
      title(new TextBox(          1, true,  false, "PROFILE",                           0.f,    -212.5f, 300.f)),
      description(new TextBox(    1, false, true,  "View account info and statistics.", 0.f,    -137.5f, 300.f)),
      nameLabel(new TextBox(      0, false, false, "Username:",                         -100.f, -62.5f,  150.f)),
      highScoreLabel(new TextBox( 0, false, false, "1P High score:",                    -100.f, -12.5f,  250.f)),
      playedLabel(new TextBox(    0, false, false, "2P Games played: ",                 -100.f, 37.5f,   250.f)),
      wonLabel(new TextBox(       0, false, false, "2P Games Won: ",                    -100.f, 87.5f,   250.f)),
      ratioLabel(new TextBox(     0, false, false, "PvP Win percentage: ",              -100.f, 137.5f,  250.f)),
      // Placeholders: onEnter writes the account's values before the card is drawn.
      nameValue(new TextBox(      0, false, false, "pixelhero",                         50.f,   -62.5f,  250.f)),
      highScoreValue(new TextBox( 0, false, false, "0",                                 50.f,   -12.5f,  250.f)),
      playedValue(new TextBox(    0, false, false, "0",                                 50.f,   37.5f,   250.f)),
      wonValue(new TextBox(       0, false, false, "0",                                 50.f,   87.5f,   250.f)),
      ratioValue(new TextBox(     0, false, false, "0",                                 50.f,   137.5f,  250.f)),
      // The target is never opened: Back only closes this card.
      backButton(new Button(      HomeScreenId, "Back", 0.f, 212.5f, 150.f, 50.f)) {
    // clang-format on
    closeButton->visible = false;
    elements = {panel,          innerPanel, title,       description, nameLabel,
                highScoreLabel, wonLabel,   playedLabel, ratioLabel,  nameValue,
                highScoreValue, wonValue,   playedValue, ratioValue,  backButton};
    selectables = {backButton};
}

// std::to_string prints six decimals and the cut truncates rather than rounds. So 0.666667 becomes
// "0.666" and 1 becomes "1.000".
std::string ProfileScreen::ratioText(float winRatio) {
    return std::to_string(winRatio).substr(0, 5);
}

void ProfileScreen::onEnter() {
    ClientManager* client = ClientManager::getInstance();
    std::cout << "this is my username:  " << client->username << std::endl;
    // The name is decoded as UTF-8, so characters outside ASCII are shown as the server sent them.
    nameValue->text.setString(sf::String::fromUtf8(client->username.begin(), client->username.end()));
    highScoreValue->text.setString(std::to_string(client->highScore));
    playedValue->text.setString(std::to_string(client->gamesPlayed));
    wonValue->text.setString(std::to_string(client->gamesWon));
    // This guards the division: with no games played, the ratio is 0 instead of 0/0, which would
    // be NaN. For example, 3 won of 4 played gives 0.75.
    client->winRatio = client->gamesPlayed != 0
                           ? static_cast<float>(client->gamesWon) / static_cast<float>(client->gamesPlayed)
                           : 0.f;
    // The ratio is written to the client first and formatted from there, so 0.75 shows as "0.750".
    ratioValue->text.setString(ratioText(client->winRatio));
    // Laid out now, since the pushing frame draws the card before updating it.
    for (TextBox* value : {nameValue, highScoreValue, playedValue, wonValue, ratioValue})
        value->refresh();
    std::cout << client->winRatio << std::endl;
}

void ProfileScreen::update() {
    Screen::update();
    // Either Back, by a click or by Return while it has focus, or Escape closes the card.
    if (backButton->activated() || InputManager::getInstance()->escape) closeOverlay();
}

void ProfileScreen::draw() {
    drawDimmedOverlay();
}
