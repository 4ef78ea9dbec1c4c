#pragma once

#include <SFML/Graphics/Rect.hpp>

// One animation's frames on a sheet: frame i sits at
// (x + frameWidth * (i % columns), y + frameHeight * (i / columns)).
struct FrameGrid {
    int x = 0;
    int y = 0;
    int frameCount = 1;
    int columns = 1;
    int frameWidth = 0;
    int frameHeight = 0;

    sf::IntRect frame(int index) const {
        return {x + frameWidth * (index % columns), y + frameHeight * (index / columns), frameWidth,
                frameHeight};
    }
};
