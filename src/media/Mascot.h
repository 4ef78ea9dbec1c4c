#pragma once

#include "media/AnimatedSprite.h"

// The companion character of the online game screens: it idles, and screams
// when its player clears blocks. Owners place, scale, update and draw sprite.
class Mascot {
public:
    Mascot();
    Mascot(const Mascot&) = delete;
    Mascot& operator=(const Mascot&) = delete;

    // Plays the scream once, then returns to idling.
    void scream();
    void update(float dt) { sprite.update(dt); }

    AnimatedSprite sprite;
};
