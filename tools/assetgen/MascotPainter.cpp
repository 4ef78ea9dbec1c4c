/*
 * Paints a candle-like mascot's idle and scream animations onto one sprite sheet. Each frame
 * function turns its index into a Look of sizes, offsets and face states and passes it to paint.
 * paint draws back to front: arms, feet, outlined shaded body, melted top, wick, then the flame
 * via paintFlame and the face via paintFace. screamFrame adds shout lines and sweat drops over the
 * result. Coordinates are frame pixels with y growing downward.
 */
#include "MascotPainter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float pi = 3.14159265f;
const Rgba outlineColour = rgb(105, 62, 45);
const Rgba waxLight = rgb(255, 247, 226);
const Rgba waxShade = rgb(236, 196, 150);
const Rgba waxPool = rgb(246, 222, 182);
const Rgba eyeColour = rgb(45, 28, 38);

} // namespace

SpriteSheet MascotPainter::sheet() {
    // The width holds one row of idle frames, and the height ends at the bottom of the scream
    // grid.
    SpriteSheet sheet(static_cast<unsigned>(idleGrid.frameWidth * idleGrid.columns),
                      static_cast<unsigned>(screamGrid.y + screamGrid.frameHeight));
    std::vector<Canvas> idle, scream;
    for (int i = 0; i < idleGrid.frameCount; ++i)
        idle.push_back(idleFrame(i));
    for (int i = 0; i < screamGrid.frameCount; ++i)
        scream.push_back(screamFrame(i));
    sheet.place(idleGrid, idle);
    sheet.place(screamGrid, scream);
    return sheet;
}

Canvas MascotPainter::idleFrame(int index) {
    // One slow breath per loop; flame flicker runs at whole multiples of the
    // loop so the last frame leads straight back into the first.
    float t = static_cast<float>(index) / idleGrid.frameCount;
    float breath = std::sin(2.f * pi * t);
    Look look;
    // Breathing in narrows the body and makes it taller: at breath 1 the radii are 18.3 by 17.1,
    // and at -1 they are 19.7 by 14.9.
    look.radiusX = 19.f - 0.7f * breath;
    look.radiusY = 16.f + 1.1f * breath;
    look.armOffset = -1.f * breath;
    look.flameHeight = 10.5f + 1.2f * std::sin(2.f * pi * 3.f * t + 0.7f);
    look.flameSway = 1.4f * std::sin(2.f * pi * 2.f * t) + 0.5f * std::sin(2.f * pi * 5.f * t);
    look.eyes = (index == 13 || index == 14) ? Eyes::Closed : Eyes::Open;
    Canvas canvas(idleGrid.frameWidth, idleGrid.frameHeight, Edge::Smooth);
    // The flicker phase completes four cycles per loop, so it also wraps cleanly.
    paint(canvas, look, 2.f * pi * 4.f * t);
    return canvas;
}

Canvas MascotPainter::screamFrame(int index) {
    // The per-frame tables are indexed directly by frame, so index must be below 8.
    const float opening[] = {0.45f, 0.85f, 1.f, 1.f, 1.f, 0.95f, 0.85f, 0.55f};
    const float shakeX[] = {0.f, 2.f, -2.f, 2.f, -2.f, 1.5f, -1.5f, 0.5f};
    const float squash[] = {0.f, 0.8f, 0.f, 0.8f, 0.f, 0.5f, 0.f, 0.f};
    float open = opening[index];
    Look look;
    // Shake moves the body sideways in alternating frames; squash widens it by as much as it
    // flattens it.
    look.centreX = 29.5f + shakeX[index];
    look.radiusX = 18.3f + squash[index];
    look.radiusY = 17.f - squash[index];
    look.armRaise = open;
    look.armOffset = (index % 2 == 0 ? 1.f : -1.f) * 1.2f;
    look.flameHeight = 10.f + 1.5f * open + static_cast<float>(index % 2);
    look.flameSway = (index % 2 == 0 ? 1.f : -1.f) * 2.f;
    look.flameFlare = open;
    look.eyes = Eyes::Squeezed;
    look.mouthOpen = open;
    Canvas canvas(screamGrid.frameWidth, screamGrid.frameHeight, Edge::Smooth);
    paint(canvas, look, static_cast<float>(index) * 1.9f);

    // Shout lines burst out in front of the face, a different length each frame.
    Point origin{look.centreX + 6.f, look.bottom - look.radiusY - 1.f};
    const float angles[] = {-0.55f, -0.05f, 0.45f};
    for (int k = 0; k < 3; ++k) {
        // Each line starts 25 to 28 px from an origin one px above the body centre and 6 px
        // forward. E.g. index 2, k 0, open 1: start 25 + 2 * 1.5 = 28, length 5 + 9 * 0.8 = 12.2.
        float start = 25.f + static_cast<float>((index + k) % 3) * 1.5f;
        float length = 5.f + 9.f * open * (0.6f + 0.4f * static_cast<float>((index * 2 + k) % 3) / 2.f);
        Point from{origin.x + start * std::cos(angles[k]), origin.y + start * std::sin(angles[k])};
        Point to{origin.x + (start + length) * std::cos(angles[k]),
                 origin.y + (start + length) * std::sin(angles[k])};
        canvas.fill(shapes::capsule(from, to, 1.3f), outlineColour);
    }
    // Sweat drops fly off the top of the head.
    for (int k = 0; k < 2; ++k) {
        // travel cycles through 0..4 with the frame, and the second drop runs 3 frames ahead; both
        // drops move outward and upward as travel grows.
        float travel = static_cast<float>((index + 3 * k) % 5);
        Point drop{look.centreX + (k == 0 ? -17.f - travel : 16.f + travel * 1.5f),
                   look.bottom - 2.f * look.radiusY + 4.f - travel * 1.2f};
        Shape tear = shapes::limb(drop, {drop.x + (k == 0 ? 1.5f : -1.5f), drop.y - 3.5f}, 2.f, 0.3f);
        canvas.fill(shapes::grow(tear, 0.8f), rgb(40, 90, 150));
        canvas.fill(tear, rgb(160, 215, 255));
    }
    return canvas;
}

void MascotPainter::paint(Canvas& canvas, const Look& look, float flickerPhase) {
    // bottom is the body's lowest y, so the centre sits radiusY above it and radius changes keep
    // the body on the ground.
    Point centre{look.centreX, look.bottom - look.radiusY};
    Shape body = shapes::ellipse(centre, look.radiusX, look.radiusY);

    // Stubby arms behind the body: at the sides, or thrown up beside the head.
    for (int side = -1; side <= 1; side += 2) {
        float raise = look.armRaise;
        // side is -1 for left and 1 for right. A raise of 1 lifts the arms 14 px and pushes them
        // 1.5 px outward, and armOffset tilts the pair in opposite directions.
        Point arm{centre.x + side * (look.radiusX - 0.5f + 1.5f * raise),
                  centre.y + 6.f - 14.f * raise + side * look.armOffset};
        Shape shape = shapes::ellipse(arm, 3.3f + raise * 0.3f, 4.2f + raise);
        // Each part is an outline-coloured grown copy followed by the shape in its fill, so parts
        // painted later cover earlier outlines.
        canvas.fill(shapes::grow(shape, 1.3f), outlineColour);
        canvas.fill(shape, waxShade);
    }
    for (int side = -1; side <= 1; side += 2) {
        Shape foot = shapes::ellipse({centre.x + side * 8.5f, look.bottom + 0.5f}, 4.6f, 2.6f);
        canvas.fill(shapes::grow(foot, 1.3f), outlineColour);
        canvas.fill(foot, rgb(225, 150, 95));
    }

    canvas.fill(shapes::grow(body, 1.4f), outlineColour);
    canvas.fill(body, [&](float x, float y) {
        // Shade blends vertical position with a lighter horizontal weight, lighting the upper
        // left: it is 0.45 at the centre, and at the top -0.15 clamps to 0, pure light.
        float shade = std::clamp(
            ((y - centre.y) / look.radiusY + 0.35f * (x - centre.x) / look.radiusX) * 0.6f + 0.45f, 0.f, 1.f);
        return mix(waxLight, waxShade, shade);
    });
    // Melted pool on top, with two drips running down the side.
    float top = centre.y - look.radiusY;
    Shape pool = shapes::ellipse({centre.x, top + 3.2f}, 9.f, 2.6f);
    pool =
        shapes::unite(pool, shapes::capsule({centre.x - 7.f, top + 3.f}, {centre.x - 8.f, top + 8.f}, 1.5f));
    pool = shapes::unite(pool,
                         shapes::capsule({centre.x + 6.f, top + 3.f}, {centre.x + 6.5f, top + 10.f}, 1.6f));
    // Intersecting with the body keeps the pool and drips inside the silhouette.
    canvas.fill(shapes::intersect(pool, body), waxPool);
    canvas.fill(shapes::ellipse({centre.x - 7.f, centre.y - 7.f}, 4.f, 2.6f), rgb(255, 255, 255, 0.55f));

    // The wick, then its flame.
    Point wickBase{centre.x, top + 3.f};
    Point wickTip{centre.x + 1.5f, top - 4.f};
    canvas.fill(shapes::capsule(wickBase, {centre.x + 0.5f, top - 1.f}, 1.2f), rgb(60, 40, 40));
    canvas.fill(shapes::capsule({centre.x + 0.5f, top - 1.f}, wickTip, 1.1f), rgb(60, 40, 40));
    paintFlame(canvas, {wickTip.x, wickTip.y - 3.f}, look, flickerPhase);

    paintFace(canvas, centre, look);
}

void MascotPainter::paintFlame(Canvas& canvas, Point base, const Look& look, float flickerPhase) {
    // Flaring widens the flame by up to 1.6 px, and the soft glow circle reaches 4 px beyond that
    // width.
    float width = 4.2f + 1.6f * look.flameFlare;
    Point tip{base.x + look.flameSway, base.y - look.flameHeight};
    canvas.fill(shapes::circle(base, width + 4.f), rgb(255, 220, 120, 0.18f));
    Shape outer = shapes::limb(base, tip, width, 0.6f);
    if (look.flameFlare > 0.f) {
        // Side tongues lick out while screaming.
        float lick = 3.f + 2.f * std::sin(flickerPhase);
        outer = shapes::unite(outer, shapes::limb(base, {base.x - 5.f, base.y - 5.f - lick}, 2.5f, 0.4f));
        outer =
            shapes::unite(outer, shapes::limb(base, {base.x + 5.f, base.y - 4.f - lick * 0.7f}, 2.5f, 0.4f));
    }
    canvas.fill(shapes::grow(outer, 0.9f), rgb(200, 70, 20));
    canvas.fill(outer, rgb(255, 145, 35));
    // The inner core reaches 60% of the outer flame's height and sway, and a small bright circle
    // sits at its base.
    Point innerTip{base.x + look.flameSway * 0.6f, base.y - look.flameHeight * 0.6f};
    canvas.fill(shapes::limb({base.x, base.y + 0.8f}, innerTip, width * 0.6f, 0.4f), rgb(255, 232, 110));
    canvas.fill(shapes::circle({base.x, base.y + 1.2f}, width * 0.3f), rgb(255, 255, 235));
}

void MascotPainter::paintFace(Canvas& canvas, Point centre, const Look& look) {
    // The eyes rise by up to 1.5 px as the mouth opens fully.
    float eyeY = centre.y + 0.5f - 1.5f * look.mouthOpen;
    for (int side = -1; side <= 1; side += 2) {
        Point eye{centre.x + side * 7.f, eyeY};
        switch (look.eyes) {
        case Eyes::Open:
            canvas.fill(shapes::ellipse(eye, 2.8f, 3.8f), eyeColour);
            canvas.fill(shapes::circle({eye.x - 0.9f, eye.y - 1.4f}, 1.15f), rgb(255, 255, 255));
            break;
        case Eyes::Closed:
            canvas.fill(shapes::capsule({eye.x - 2.6f, eye.y + 0.6f}, {eye.x + 2.6f, eye.y + 0.6f}, 0.9f),
                        eyeColour);
            break;
        case Eyes::Squeezed: {
            // ">" on the left eye, "<" on the right: screwed shut.
            float tipX = eye.x - side * 2.2f, backX = eye.x + side * 2.4f;
            canvas.fill(shapes::capsule({backX, eye.y - 2.6f}, {tipX, eye.y}, 0.95f), eyeColour);
            canvas.fill(shapes::capsule({tipX, eye.y}, {backX, eye.y + 2.6f}, 0.95f), eyeColour);
            break;
        }
        }
    }

    // A closed mouth gets blush spots and a smile cut from the lower half of a ring by a box below
    // its centre.
    if (look.mouthOpen <= 0.f) {
        for (int side = -1; side <= 1; side += 2) {
            canvas.fill(shapes::ellipse({centre.x + side * 11.8f, centre.y + 5.f}, 3.f, 1.8f),
                        rgb(255, 130, 140, 0.55f));
        }
        Point smile{centre.x, centre.y + 4.2f};
        Shape ring = shapes::subtract(shapes::circle(smile, 2.7f), shapes::circle(smile, 1.6f));
        canvas.fill(shapes::intersect(ring, shapes::box({smile.x, smile.y + 3.f}, 4.f, 3.f)), eyeColour);
        return;
    }
    float open = look.mouthOpen;
    Point mouthCentre{centre.x, centre.y + 7.f};
    // The mouth radii grow from 3.8 by 2.5 to 6.6 by 7.5 as open goes from 0 to 1; mouthBottom
    // repeats the vertical radius to set the tongue at the lower edge.
    Shape mouth = shapes::ellipse(mouthCentre, 3.8f + 2.8f * open, 2.5f + 5.f * open);
    canvas.fill(shapes::grow(mouth, 1.f), outlineColour);
    canvas.fill(mouth, rgb(115, 20, 40));
    float mouthBottom = mouthCentre.y + 2.5f + 5.f * open;
    canvas.fill(
        shapes::intersect(mouth, shapes::ellipse({centre.x, mouthBottom - 0.5f}, 2.f + 2.5f * open, 2.3f)),
        rgb(240, 110, 125));
    // A thin band at the mouth's top edge, clipped to the mouth, forms the upper teeth.
    canvas.fill(
        shapes::intersect(mouth, shapes::box({centre.x, mouthCentre.y - 2.5f - 5.f * open}, 8.f, 1.4f)),
        rgb(255, 255, 250));
}
