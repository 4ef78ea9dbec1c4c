#pragma once

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Time.hpp>

// The blinking bar of a text field and where it stands in the content.
class Caret {
public:
    Caret();

    // Toggles the bar once more than 500 ms have passed since the last toggle.
    void stepBlink();
    static bool blinkDue(sf::Time sinceToggle) { return sinceToggle > sf::milliseconds(500); }

    sf::Clock blinkClock;
    bool blinkOn = true;
    // The caret stands right after the character at index; -1 is before the first.
    int index = -1;
    sf::RectangleShape bar;
};
