#pragma once

#include "Canvas.h"
#include "FighterPalette.h"
#include "FighterPose.h"
#include "FrameGrid.h"
#include "SpriteSheet.h"

// A fighter sheet: our own martial artist with flame-like hair, a wrap jacket
// and a long scarf, facing right. Crisp pixel art, since the game scales it 4x
// with nearest filtering. Every animation keeps the body at the same place in
// its frame, because the game swaps frame sizes but not the sprite position.
class FighterPainter {
public:
    static constexpr FrameGrid spawnGrid{0, 0, 16, 8, 74, 104};
    static constexpr FrameGrid idleGrid{0, 209, 11, 6, 72, 104};
    static constexpr FrameGrid throwGrid{0, 416, 5, 5, 114, 104};
    static constexpr FrameGrid specialGrid{0, 520, 12, 6, 175, 104};

    explicit FighterPainter(FighterPalette palette);

    SpriteSheet sheet() const;
    Canvas spawnFrame(int index) const;
    Canvas idleFrame(int index) const;
    Canvas throwFrame(int index) const;
    Canvas specialFrame(int index) const;

private:
    void paintBody(Canvas& canvas, const FighterPose& pose, float phase) const;
    void paintHead(Canvas& canvas, Point head, float phase) const;
    void paintPart(Canvas& canvas, const Shape& shape, const Rgba& fill) const;
    void paintEnergy(Canvas& canvas, Point centre, float radius, float phase, bool rays) const;
    void paintBeam(Canvas& canvas, Point from, float toX, float radius, float phase) const;
    // Rising flames around the silhouette of `body`, painted into `canvas`.
    void paintAura(Canvas& canvas, const Canvas& body, int frame) const;

    FighterPalette palette;
};
