#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

// The one window of the game and the shared look every page reads: a scale
// that fits the layout to the screen height, three text sizes, two fonts and a
// palette of one random hue in three brightness steps.
class WindowManager {
public:
    static WindowManager* getInstance();

    void init();

    // Scale and text sizes for a window of the given height; the layout is
    // designed for a window 800 pixels high.
    void applyHeight(unsigned height);
    // The palette from the two random channels (each 0 to 84, so nothing overflows).
    void applyPalette(int r, int g);

    sf::RenderWindow window;
    float scale = 1.f;
    int largeTextSize = 48;
    int mediumTextSize = 24;
    int smallTextSize = 16;
    sf::Font buttonFont;
    sf::Font textFont;
    sf::Color highlightTextColor;
    sf::Color lightColor;
    sf::Color mediumColor;
    sf::Color darkColor;
    sf::Color textColor;

private:
    WindowManager() = default;
};
