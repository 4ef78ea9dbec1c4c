/*
 * Paints the looping energy-ball animation. sheet renders every frame of glowGrid and places them
 * in one strip. Each frame turns its index into a single phase, and that phase drives the pulsing
 * radius, the waving tail and the turning sparks, so the last frame leads back into the first.
 */
#include "ProjectilePainter.h"

#include <cmath>

namespace {

constexpr float pi = 3.14159265f;

} // namespace

SpriteSheet ProjectilePainter::sheet() {
    SpriteSheet sheet(static_cast<unsigned>(glowGrid.frameWidth * glowGrid.columns),
                      static_cast<unsigned>(glowGrid.frameHeight));
    std::vector<Canvas> frames;
    for (int i = 0; i < glowGrid.frameCount; ++i)
        frames.push_back(glowFrame(i));
    sheet.place(glowGrid, frames);
    return sheet;
}

Canvas ProjectilePainter::glowFrame(int index) {
    // Phase runs from 0 to just under 2π over the frames, so the radius swings between 8 and 11
    // pixels.
    float phase = 2.f * pi * static_cast<float>(index) / glowGrid.frameCount;
    const Point centre{46.f, 18.5f};
    float radius = 9.5f + 1.5f * std::sin(phase);
    Canvas canvas(glowGrid.frameWidth, glowGrid.frameHeight, Edge::Hard);

    // Tail: a chain of shrinking puffs that wave behind the ball.
    Shape tail = shapes::circle(centre, radius * 0.9f);
    Shape core = shapes::circle(centre, radius * 0.5f);
    for (int k = 1; k <= 9; ++k) {
        float x = centre.x - 4.2f * k;
        float wave = std::sin(phase * 2.f - 0.8f * k) * (0.35f * k);
        // Each puff sits 4.2 pixels further back and is smaller; at k = 9 it is radius × 0.135.
        // Its wave amplitude grows with k, so the tail's end swings most.
        float size = radius * (0.9f - 0.085f * k);
        tail = shapes::unite(tail, shapes::circle({x, centre.y + wave}, size));
        if (k <= 5) core = shapes::unite(core, shapes::circle({x, centre.y + wave * 0.8f}, size * 0.45f));
    }
    // Layers go from the outside in, each painting over the last: a translucent halo, a dark
    // outline, the body, then the bright core.
    canvas.fill(shapes::grow(tail, 2.5f), rgb(50, 120, 255, 0.35f));
    canvas.fill(shapes::grow(tail, 1.f), rgb(20, 44, 130));
    canvas.fill(tail, rgb(60, 170, 255));
    canvas.fill(core, rgb(170, 235, 255));

    // The ball itself: a bright core with a spinning ring of sparks.
    canvas.fill(shapes::circle(centre, radius + 3.f), rgb(50, 120, 255, 0.35f));
    canvas.fill(shapes::circle(centre, radius + 1.f), rgb(20, 44, 130));
    canvas.fill(shapes::circle(centre, radius), rgb(70, 190, 255));
    canvas.fill(shapes::circle({centre.x + 1.f, centre.y - 1.f}, radius * 0.68f), rgb(190, 245, 255));
    canvas.fill(shapes::circle({centre.x + 1.5f, centre.y - 1.f}, radius * 0.35f), rgb(255, 255, 255));
    for (int k = 0; k < 4; ++k) {
        float angle = phase + k * pi / 2.f;
        Point spark{centre.x + std::cos(angle) * (radius + 4.f), centre.y + std::sin(angle) * (radius + 3.f)};
        canvas.fill(shapes::box(spark, 1.f, 1.f), rgb(230, 250, 255));
    }
    return canvas;
}
