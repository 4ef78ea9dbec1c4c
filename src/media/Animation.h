#pragma once

#include <functional>
#include <string>

// One named run of equally sized frames laid out in a grid on a sprite sheet.
// The frame size belongs to the sprite that plays it.
struct Animation {
    std::string name;
    int frameCount = 1;
    int columns = 1;
    // Sheet position of the grid's first frame, in pixels.
    int x = 0;
    int y = 0;
    // A negative rate freezes the animation; zero never advances it.
    float framesPerSecond = 1.f;
    bool loop = true;
    // Run once when a non-looping animation reaches its last frame.
    std::function<void()> onEnd;
};
