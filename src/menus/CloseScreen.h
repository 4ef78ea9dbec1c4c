#pragma once

#include "core/Screen.h"

class Button;
class Section;
class TextBox;

// The quit confirmation of a logged-in player: log out, go home, exit, or
// go back to the unchanged page below.
class CloseScreen : public Screen {
  public:
    CloseScreen();

    void update() override;
    void draw() override;

    Button* logoutButton;
    Section* outerPanel;
    Section* innerPanel;
    TextBox* title;
    TextBox* descriptionBox;
    Button* homeButton;
    Button* exitButton;
    Button* backButton;
};
