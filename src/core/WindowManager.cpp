/*
 * Creates the game's single borderless, desktop-sized window and fills the shared look every page
 * reads. init derives the layout scale and text sizes from the window's real height, loads both
 * fonts and picks a random palette, replacing the defaults the fields start with.
 */
#include "core/WindowManager.h"

#include <SFML/Window/VideoMode.hpp>

#include <cstdlib>
#include <ctime>

// The instance is created on the first call and kept for the program's life, so every call returns
// the same object.
WindowManager* WindowManager::getInstance() {
    static WindowManager* instance = new WindowManager();
    return instance;
}

void WindowManager::init() {
    // In SFML's argument order this requests no depth or stencil buffer, no antialiasing and an
    // OpenGL 2.0 context.
    sf::ContextSettings settings(0, 0, 0, 2, 0);
    window.create(sf::VideoMode::getDesktopMode(), "Tumblewick", sf::Style::None, settings);
    // Without a window manager the window would open partly off screen.
    window.setPosition({0, 0});
    window.setVerticalSyncEnabled(true);

    // For a 1080-pixel screen: scale 1.35, text sizes 64, 32 and 21, since the casts truncate.
    applyHeight(window.getSize().y);

    // A missing font is reported by SFML itself; the game still starts.
    buttonFont.loadFromFile("Roboto-Regular.ttf");
    textFont.loadFromFile("Roboto-Regular.ttf");

    // Seeding here also seeds the rand() that Board uses by default for new block colours.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    int g = std::rand() % 85;
    int r = std::rand() % 85;
    applyPalette(r, g);
}

void WindowManager::applyHeight(unsigned height) {
    scale = static_cast<float>(height) / 800.0f;
    largeTextSize = static_cast<int>(48 * scale);
    mediumTextSize = static_cast<int>(24 * scale);
    smallTextSize = static_cast<int>(16 * scale);
}

// Blue is fixed at 85, 170 and 255 while red and green rise by 85 per step; r = 10 and g = 40 give
// (10, 40, 85), (95, 125, 170) and (180, 210, 255).
void WindowManager::applyPalette(int r, int g) {
    auto channel = [](int value) { return static_cast<sf::Uint8>(value); };
    darkColor = sf::Color(channel(r), channel(g), 85, 255);
    mediumColor = sf::Color(channel(r + 85), channel(g + 85), 170, 255);
    lightColor = sf::Color(channel(r + 170), channel(g + 170), 255, 255);
    highlightTextColor = darkColor;
    textColor = lightColor;
}
