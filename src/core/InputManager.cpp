/*
 * Collects one frame of input. update clears the previous frame's flags and text, then passes
 * every pending window event to handleEvent. That method sets one flag per recognised key and a
 * click flag for any mouse button, and appends printable characters to typedText. Pages read these
 * fields during the same frame.
 */
#include "core/InputManager.h"

#include "core/ScreenManager.h"
#include "core/WindowManager.h"

InputManager* InputManager::getInstance() {
    static InputManager* instance = new InputManager();
    return instance;
}

void InputManager::update() {
    // Flags only ever become true in this class, so without this reset a press would be reported
    // on every later frame.
    reset();
    sf::Event event;
    while (WindowManager::getInstance()->window.pollEvent(event)) handleEvent(event);
}

void InputManager::handleEvent(const sf::Event& event) {
    switch (event.type) {
    case sf::Event::Closed:
        // Closing the window goes through the screen manager, so the server connection is closed
        // before the loop stops.
        ScreenManager::getInstance()->quit();
        break;
    case sf::Event::TextEntered:
        // Control characters (backspace, tab, return, escape) arrive as key flags instead.
        if (event.text.unicode >= 32) typedText += event.text.unicode;
        break;
    case sf::Event::KeyPressed:
        pressKey(event.key.code);
        break;
    case sf::Event::MouseButtonPressed:
        mouseClicked = true;
        break;
    default:
        break;
    }
}

void InputManager::pressKey(sf::Keyboard::Key key) {
    switch (key) {
    case sf::Keyboard::BackSpace: backspace = true; break;
    case sf::Keyboard::Return: enter = true; break;
    case sf::Keyboard::Tab: tab = true; break;
    case sf::Keyboard::Escape: escape = true; break;
    case sf::Keyboard::Left: left = true; break;
    case sf::Keyboard::Right: right = true; break;
    case sf::Keyboard::Up: up = true; break;
    case sf::Keyboard::Down: down = true; break;
    case sf::Keyboard::Home: home = true; break;
    case sf::Keyboard::End: end = true; break;
    case sf::Keyboard::Delete: del = true; break;
    case sf::Keyboard::A: keyA = true; break;
    // Other keys set no flag, though their characters may still reach typedText through
    // TextEntered.
    default: break;
    }
}

void InputManager::clearKeys() {
    mouseClicked = backspace = enter = tab = escape = false;
    left = right = up = down = home = end = del = keyA = false;
}

void InputManager::reset() {
    clearKeys();
    typedText.clear();
}
