#pragma once

#include "core/Screen.h"

class Button;
class Section;
class TextBox;

// One message for the player, over whatever page raised it, until dismissed.
class NotificationScreen : public Screen {
  public:
    NotificationScreen();

    void update() override;
    void draw() override;
    // Fits the frame to the message that was just written in.
    void onEnter() override;
    TextBox* messageBox() override { return message; }

    TextBox* message;
    Section* outerPanel;
    Section* innerPanel;
    TextBox* title;
    Button* backButton;
};
