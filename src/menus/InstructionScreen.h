#pragma once

#include "core/Screen.h"

class Button;
class Section;
class TextBox;

// How to play, laid over the login or the home page.
class InstructionScreen : public Screen {
  public:
    InstructionScreen();

    void update() override;
    void draw() override;

    Section* outerPanel;
    Section* innerPanel;
    TextBox* title;
    TextBox* instructionsText;
    Button* backButton;
};
