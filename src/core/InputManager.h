#pragma once

#include <SFML/System/String.hpp>
#include <SFML/Window/Event.hpp>

// Turns the window's events into the facts of one frame: which of twelve keys
// were pressed, whether a mouse button went down, and the text typed.
class InputManager {
public:
    static InputManager* getInstance();

    // Polls the window; called once per frame by the game loop.
    void update();
    // One event of the frame; update() feeds every polled event through here.
    void handleEvent(const sf::Event& event);
    // Consumes the key and click flags, keeping the typed text, so that no
    // other code reacts to the same press after a page has changed.
    void clearKeys();
    // Everything false and no typed text.
    void reset();

    bool mouseClicked = false;
    sf::String typedText;
    bool backspace = false;
    bool enter = false;
    bool tab = false;
    bool escape = false;
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;
    bool home = false;
    bool end = false;
    bool del = false;
    bool keyA = false;

private:
    InputManager() = default;
    void pressKey(sf::Keyboard::Key key);
};
