#pragma once

#include "core/Screen.h"

class Button;
class Section;
class TextBox;

// The page after an offline game: its score, and the way back to the login
// page or into another offline game.
class OfflineResultScreen : public Screen {
public:
    OfflineResultScreen();

    void update() override;
    void onEnter() override;

    Section* outerPanel;
    Section* innerPanel;
    TextBox* title;
    TextBox* descriptionBox;
    TextBox* scoreLabel;
    TextBox* scoreBox;
    Button* loginButton;
    Button* playAgainButton;

private:
    void showLastScore();
};
