#pragma once

#include "core/Screen.h"
#include "menus/ServerAddressFile.h"

class Button;
class Section;
class TextBox;
class TextInput;

// Creates an account: a user name and the password twice. A successful
// registration also logs the player in.
class RegisterScreen : public Screen {
  public:
    RegisterScreen();

    void update() override;

    Section* outerPanel;
    Section* innerPanel;
    TextBox* title;
    TextBox* descriptionBox;
    TextBox* usernameLabel;
    TextBox* passwordLabel;
    TextBox* repeatLabel;
    TextInput* usernameField;
    TextInput* passwordField;
    TextInput* repeatField;
    Button* backButton;
    Button* enterButton;

    ServerAddressFile addressFile{"IP.txt"};

  private:
    // False when no connection could be opened: the rest of the frame is skipped.
    bool attemptRegistration();
};
