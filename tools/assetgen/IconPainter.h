#pragma once

#include "Canvas.h"

// The five 24 x 24 block icons: each colour also has its own silhouette so the
// blocks stay distinguishable without colour vision. They sit over a
// translucent cell of their own colour, hence the dark line and light halo.
class IconPainter {
public:
    static constexpr int size = 24;

    static Canvas star();     // navy
    static Canvas gear();     // red
    static Canvas square();   // orange-yellow
    static Canvas spade();    // purple
    static Canvas triangle(); // green

    // Shown for any texture that fails to load: impossible to mistake for art.
    static Canvas missingTexture();

private:
    static Canvas paint(const Shape& shape, const Rgba& top, const Rgba& bottom, const Rgba& line);
};
