#pragma once

#include <SFML/Window/Keyboard.hpp>
#include <SFML/System/Vector2.hpp>

// Held keys and pointer positions, read from the devices while the game runs.
// Tests switch to scripted mode and set them, so a game screen can be driven
// without a real keyboard or mouse.
class HeldInput {
public:
    static bool isKeyPressed(sf::Keyboard::Key key);
    // Pointer relative to the game window.
    static sf::Vector2i mousePosition();
    // Pointer in desktop coordinates.
    static sf::Vector2i desktopMousePosition();

    static void useScript();
    static void useDevices();
    static void setKey(sf::Keyboard::Key key, bool held);
    static void releaseAllKeys();
    // Sets both positions (the test window sits at the desktop origin).
    static void setMouse(sf::Vector2i position);
};
