#pragma once

#include "Canvas.h"
#include "FrameGrid.h"
#include "SpriteSheet.h"

// The thrown energy ball, flying right with a flickering tail. Its centre sits
// a little ahead of the frame's middle, where the game puts the sprite origin,
// so it appears right at the thrower's hands.
class ProjectilePainter {
public:
    static constexpr FrameGrid glowGrid{0, 0, 8, 8, 76, 37};

    static SpriteSheet sheet();
    static Canvas glowFrame(int index);
};
