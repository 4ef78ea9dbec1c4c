#pragma once

#include "core/Screen.h"
#include "menus/ServerAddressFile.h"

#include <SFML/Audio/Sound.hpp>

class Button;
class Section;
class TextBox;
class TextInput;

// The start page: log in to the server, or go on to registration, the
// instructions, an offline game or the exit.
class LoginScreen : public Screen {
  public:
    LoginScreen();

    void update() override;
    void onEnter() override;

    TextBox* descriptionBox;
    Section* outerPanel;
    Section* innerPanel;
    TextBox* title;
    TextBox* usernameLabel;
    TextBox* passwordLabel;
    TextInput* usernameField;
    TextInput* passwordField;
    Button* loginButton;
    Button* registerButton;
    Button* instructionsButton;
    Button* offlineButton;
    Button* exitButton;

    // Accompanies the login and its connection failures.
    sf::Sound alertSound;
    ServerAddressFile addressFile{"IP.txt"};

  private:
    // False when the input was too short: the rest of the frame is skipped.
    bool attemptLogin();
    void playAlertUnlessPlaying();
};
