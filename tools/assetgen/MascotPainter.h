#pragma once

#include "Canvas.h"
#include "FrameGrid.h"
#include "SpriteSheet.h"

// The companion: a round little candle creature with a wick and a flame on its
// head. It breathes and flickers while idle and shrieks, shaking, on clears.
// Drawn anti-aliased because the game scales it up with smooth filtering.
class MascotPainter {
public:
    static constexpr FrameGrid idleGrid{0, 0, 20, 20, 59, 64};
    static constexpr FrameGrid screamGrid{0, 235, 8, 8, 85, 66};

    static SpriteSheet sheet();
    static Canvas idleFrame(int index);
    static Canvas screamFrame(int index);

private:
    enum class Eyes { Open, Closed, Squeezed };

    struct Look {
        float centreX = 29.5f;
        float bottom = 57.f;
        float radiusX = 19.f;
        float radiusY = 16.5f;
        float armRaise = 0.f;  // 0 at the sides, 1 up in panic
        float armOffset = 0.f; // vertical wobble of the arms
        float flameHeight = 10.f;
        float flameSway = 0.f;
        float flameFlare = 0.f; // extra width and side tongues
        Eyes eyes = Eyes::Open;
        float mouthOpen = 0.f; // 0 is a small smile
    };

    static void paint(Canvas& canvas, const Look& look, float flickerPhase);
    static void paintFlame(Canvas& canvas, Point base, const Look& look, float flickerPhase);
    static void paintFace(Canvas& canvas, Point centre, const Look& look);
};
