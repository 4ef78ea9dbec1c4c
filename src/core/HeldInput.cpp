/*
 * Answers key and pointer queries either from SFML's devices or, after useScript, from one
 * function-local static record that tests fill with setKey and setMouse. useDevices switches back
 * without clearing that record; the next useScript clears it.
 */
#include "core/HeldInput.h"

#include "core/WindowManager.h"

#include <SFML/Window/Mouse.hpp>

#include <array>

namespace {
struct Script {
    bool active = false;
    std::array<bool, sf::Keyboard::KeyCount> keys{};
    sf::Vector2i mouse{-1, -1};
};

Script& script() {
    static Script instance;
    return instance;
}
} // namespace

bool HeldInput::isKeyPressed(sf::Keyboard::Key key) {
    if (!script().active) return sf::Keyboard::isKeyPressed(key);
    // Keys outside the table, such as sf::Keyboard::Unknown, read as not held.
    return key >= 0 && key < sf::Keyboard::KeyCount && script().keys[key];
}

sf::Vector2i HeldInput::mousePosition() {
    if (script().active) return script().mouse;
    return sf::Mouse::getPosition(WindowManager::getInstance()->window);
}

sf::Vector2i HeldInput::desktopMousePosition() {
    if (script().active) return script().mouse;
    return sf::Mouse::getPosition();
}

void HeldInput::useScript() {
    script().active = true;
    releaseAllKeys();
    // A point above and left of the window's first pixel.
    script().mouse = {-1, -1};
}

void HeldInput::useDevices() { script().active = false; }

void HeldInput::setKey(sf::Keyboard::Key key, bool held) {
    if (key >= 0 && key < sf::Keyboard::KeyCount) script().keys[key] = held;
}

void HeldInput::releaseAllKeys() { script().keys.fill(false); }

void HeldInput::setMouse(sf::Vector2i position) { script().mouse = position; }
