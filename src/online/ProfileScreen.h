#pragma once

#include "core/Screen.h"

#include <string>

class Button;
class Section;
class TextBox;

// The logged-in account's name and statistics, as the client last heard them
// from the server, over the home page.
class ProfileScreen : public Screen {
  public:
    ProfileScreen();

    void update() override;
    void draw() override;
    // Reads the statistics afresh on every visit.
    void onEnter() override;

    // The versus win ratio as shown: not a percentage, cut after five characters.
    static std::string ratioText(float winRatio);

    Section* panel;
    Section* innerPanel;
    TextBox* title;
    TextBox* description;
    TextBox* nameLabel;
    TextBox* highScoreLabel;
    TextBox* playedLabel;
    TextBox* wonLabel;
    TextBox* ratioLabel;
    TextBox* nameValue;
    TextBox* highScoreValue;
    TextBox* playedValue;
    TextBox* wonValue;
    TextBox* ratioValue;
    Button* backButton;
};
