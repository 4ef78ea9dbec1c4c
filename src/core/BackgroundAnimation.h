#pragma once

#include "core/FadeState.h"

#include <SFML/Graphics/RectangleShape.hpp>

#include <vector>

// Quiet translucent squares falling behind every page: they fade in behind
// the menus and out during play, as each page sets state on entry.
class BackgroundAnimation {
public:
    struct FallingSquare {
        sf::RectangleShape shape;
        // Pixels per frame.
        float speed = 0.f;
    };

    static BackgroundAnimation* getInstance();

    void init();
    void update();
    void draw();

    static constexpr int squareCount = 30;

    int fadeTarget = 255;
    int fadeAlpha = 0;
    FadeState state = FadingIn;
    std::vector<FallingSquare> squares;

private:
    BackgroundAnimation() = default;
    // A new random square just above the top edge, at least 10 px from either side.
    void respawn(FallingSquare& square);
};
