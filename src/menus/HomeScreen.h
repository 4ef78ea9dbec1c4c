#pragma once

#include "core/Screen.h"

class Button;
class Section;
class TextBox;

// The logged-in player's main menu: a server-run game, the versus queue, the
// profile, the instructions and the way out.
class HomeScreen : public Screen {
  public:
    HomeScreen();

    void update() override;
    void onEnter() override;

    Section* outerPanel;
    Section* innerPanel;
    TextBox* title;
    TextBox* descriptionBox;
    Button* singlePlayerButton;
    Button* multiplayerButton;
    Button* profileButton;
    Button* instructionsButton;
    Button* logoutButton;

  private:
    void startSinglePlayer();
};
