#pragma once

#include "core/Screen.h"

class Button;
class Section;
class TextBox;

// The quit confirmation without a logged-in player: back to the login page,
// exit, or go back to the unchanged page below.
class OfflineCloseScreen : public Screen {
  public:
    OfflineCloseScreen();

    void update() override;
    void draw() override;

    Section* outerPanel;
    Section* innerPanel;
    TextBox* title;
    TextBox* descriptionBox;
    Button* loginButton;
    Button* exitButton;
    Button* backButton;
};
