/*
 * Paints the fighter's animation frames procedurally on hard-edged canvases and assembles them
 * into one sprite sheet. Each frame poses the character through FighterPose, often by blending
 * named poses. paintBody and paintHead then draw it back to front, layering outline, fill and
 * shade through paintPart. Effects are added per frame: spawn smoke, glow and sparks, the energy
 * ball, the beam and a flickering aura. A phase derived from the frame index drives the scarf,
 * hair and energy animation, and sheet renders every frame of the four grids and places each set
 * at its grid.
 */
#include "FighterPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr float pi = 3.14159265f;
// These energy colours are shared by paintEnergy and paintBeam, so the ball and the beam match.
const Rgba energyEdge = rgb(20, 44, 130);
const Rgba energyOuter = rgb(50, 120, 255, 0.5f);
const Rgba energyMid = rgb(70, 190, 255);
const Rgba energyLight = rgb(190, 245, 255);
const Rgba white = rgb(255, 255, 255);

Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}

Point midpoint(Point a, Point b) {
    return {(a.x + b.x) / 2.f, (a.y + b.y) / 2.f};
}

// A cheap deterministic hash to [0, 1) for flicker patterns.
float noise(int x, int y) {
    // The coordinates are mixed by multiplication and xor-shifts. Keeping 16 bits gives a value in
    // [0, 1) in steps of 1/65536, so the same (x, y) always gives the same value.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65536.f;
}

} // namespace

FighterPainter::FighterPainter(FighterPalette colours) : palette(colours) {}

SpriteSheet FighterPainter::sheet() const {
    // The width is one row of special frames. The height stops two frame heights below
    // specialGrid.y, so the other grids are expected to fit above that line.
    SpriteSheet sheet(static_cast<unsigned>(specialGrid.frameWidth * specialGrid.columns),
                      static_cast<unsigned>(specialGrid.y + 2 * specialGrid.frameHeight));
    // Every frame is rendered first and then handed to place one grid at a time.
    std::vector<Canvas> spawn, idle, toss, special;
    for (int i = 0; i < spawnGrid.frameCount; ++i)
        spawn.push_back(spawnFrame(i));
    for (int i = 0; i < idleGrid.frameCount; ++i)
        idle.push_back(idleFrame(i));
    for (int i = 0; i < throwGrid.frameCount; ++i)
        toss.push_back(throwFrame(i));
    for (int i = 0; i < specialGrid.frameCount; ++i)
        special.push_back(specialFrame(i));
    sheet.place(spawnGrid, spawn);
    sheet.place(idleGrid, idle);
    sheet.place(throwGrid, toss);
    sheet.place(specialGrid, special);
    return sheet;
}

Canvas FighterPainter::idleFrame(int index) const {
    // The phase covers one full cycle across the idle frames, so the last frame leads back into
    // the first. breathing receives sin(phase), which lies in -1..1.
    float phase = 2.f * pi * static_cast<float>(index) / idleGrid.frameCount;
    Canvas canvas(idleGrid.frameWidth, idleGrid.frameHeight, Edge::Hard);
    paintBody(canvas, FighterPose::stance().breathing(std::sin(phase)), phase);
    return canvas;
}

Canvas FighterPainter::spawnFrame(int index) const {
    const int width = spawnGrid.frameWidth, height = spawnGrid.frameHeight;
    // The last frame is exactly the first idle pose, so "idle" takes over seamlessly.
    Canvas body(width, height, Edge::Hard);
    paintBody(body, FighterPose::stance(), 0.f);
    if (index == spawnGrid.frameCount - 1) return body;

    Canvas canvas(width, height, Edge::Hard);
    // Smoke shows on frames 2 to 12, with age going from 0 to 1 (0.5 at frame 7).
    if (index >= 2 && index <= 12) {
        float age = static_cast<float>(index - 2) / 10.f;
        for (int k = 0; k < 5; ++k) {
            // The puffs sit 11 px apart from x = 12, with odd ones nudged 2 px right. As they age,
            // each rises by 0, 6 or 12 px depending on k % 3.
            Point puff{12.f + 11.f * k + (k % 2) * 2.f, 95.f - age * 6.f * static_cast<float>(k % 3)};
            float size = 3.f + 8.f * age;
            // Each puff grows from radius 3 to 11 while its alpha falls from 0.55 to 0.
            Rgba smoke = rgb(150, 148, 165, 0.55f * (1.f - age));
            canvas.fill(shapes::unite(shapes::circle(puff, size),
                                      shapes::circle(puff + Point{size * 0.6f, -size * 0.5f}, size * 0.7f)),
                        smoke);
        }
    }
    if (index >= 4) {
        // The silhouette builds up from the feet as a glow, then takes its colours.
        float reveal = index <= 9 ? 100.f - static_cast<float>(index - 3) * 16.f : 0.f;
        float glow = index <= 9 ? 1.f : std::max(0.f, 1.f - static_cast<float>(index - 9) * 0.25f);
        for (int y = std::max(0, static_cast<int>(reveal)); y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                Rgba c = body.pixel(x, y);
                if (c.a <= 0.f) continue;
                // During the reveal, the two rows just below the line are painted white, which
                // forms a bright scan edge.
                bool edge = index <= 9 && y < static_cast<int>(reveal) + 2;
                // Both colours carry the body pixel's alpha, so the glow follows the silhouette's
                // anti-aliased shape.
                canvas.blend(x, y,
                             edge ? withAlpha(white, c.a) : mix(c, withAlpha(palette.spawnGlow, c.a), glow));
            }
        }
    }
    if (index <= 13) {
        // Sparks spiral in around the spot, then burst away once the body stands.
        const Point centre{33.f, 58.f};
        const int sparks = 20;
        for (int k = 0; k < sparks; ++k) {
            // From frame 10, half the sparks are skipped, and which half alternates each frame, so
            // the burst flickers.
            if (index >= 10 && k % 2 == index % 2) continue;
            // (k*7) % 5 gives 0 to 4, so each spark's spread is one of five values from 0.75 to
            // 1.0.
            float spread = 0.75f + 0.25f * static_cast<float>((k * 7) % 5) / 4.f;
            // Before frame 10 the radius shrinks from 31 to 7.6 times spread; after that it grows
            // outward from 12 px.
            float radius = index < 10 ? (31.f - index * 2.6f) * spread : 12.f + (index - 9) * 6.f * spread;
            for (int trail = 2; trail >= 0; --trail) {
                // Each trail dot lags 0.35 of a frame behind the head, which puts it about 0.16
                // rad behind along the spiral.
                float angle = 2.f * pi * k / sparks + (static_cast<float>(index) - trail * 0.35f) * 0.45f;
                // Stretching y by 1.3 against 0.95 for x makes the spiral a tall ellipse around
                // the standing figure.
                Point at{centre.x + std::cos(angle) * radius * 0.95f,
                         centre.y + std::sin(angle) * radius * 1.3f};
                Rgba colour = k % 3 == 0 ? white : palette.spawnGlow;
                float size = trail == 0 ? 1.5f : 0.6f;
                // The head dot is 1.5 px and opaque; the two trail dots are 0.6 px with alpha 0.4
                // and 0.2.
                canvas.fill(shapes::box(at, size, size),
                            withAlpha(colour, trail == 0 ? 1.f : 0.6f - 0.2f * trail));
            }
        }
    }
    if (index == 14) {
        canvas.draw(body, 0, 0);
        // Centred on pixel centres: a hard-edged arm one pixel thick needs it.
        for (Point twinkle : {Point{49.5f, 18.5f}, Point{60.5f, 50.5f}, Point{14.5f, 70.5f}}) {
            canvas.fill(shapes::box(twinkle, 2.5f, 0.5f), white);
            canvas.fill(shapes::box(twinkle, 0.5f, 2.5f), white);
        }
    }
    return canvas;
}

Canvas FighterPainter::throwFrame(int index) const {
    const FighterPose stance = FighterPose::stance(), windUp = FighterPose::windUp(),
                      thrust = FighterPose::thrust();
    const FighterPose poses[] = {FighterPose::blend(stance, windUp, 0.6f), windUp,
                                 FighterPose::blend(windUp, thrust, 0.45f),
                                 FighterPose::blend(windUp, thrust, 0.85f), thrust};
    const float radii[] = {2.5f, 4.f, 4.5f, 5.5f, 7.5f};
    // This is valid for index 0 to 4 only, matching the five entries in poses and radii.
    const FighterPose& pose = poses[index];
    Canvas canvas(throwGrid.frameWidth, throwGrid.frameHeight, Edge::Hard);
    paintBody(canvas, pose, static_cast<float>(index) * 1.3f);
    Point hands = midpoint(pose.frontHand, pose.backHand);
    // Only the release frame pushes the ball ahead, 9 px past the hands instead of 3.
    Point energy = index == 4 ? Point{hands.x + 9.f, hands.y - 1.f} : hands + Point{3.f, -1.f};
    // Rays appear only on the release frame, and the index-based phase rotates them.
    paintEnergy(canvas, energy, radii[index], static_cast<float>(index) * 0.4f, index == 4);
    return canvas;
}

Canvas FighterPainter::specialFrame(int index) const {
    const FighterPose crouch = FighterPose::crouch(), thrust = FighterPose::thrust();
    // Frame 0 is halfway into the crouch, and frames 1 to 5 hold the crouch, shifted 1 px on odd
    // frames for a shake. Frame 6 is halfway to the thrust, and frames 7 onward use the thrust.
    FighterPose pose = thrust;
    if (index == 0) pose = FighterPose::blend(FighterPose::stance(), crouch, 0.5f);
    if (index >= 1 && index <= 5) pose = crouch.shifted(static_cast<float>(index % 2), 0.f);
    if (index == 6) pose = FighterPose::blend(crouch, thrust, 0.5f);

    const int width = specialGrid.frameWidth, height = specialGrid.frameHeight;
    Canvas body(width, height, Edge::Hard);
    float phase = static_cast<float>(index) * 1.7f;
    paintBody(body, pose, phase);
    Canvas canvas(width, height, Edge::Hard);
    // The aura goes on an empty canvas before the body is drawn over it, so the flames show only
    // around the silhouette.
    if (index >= 1 && index <= 7) paintAura(canvas, body, index);
    canvas.draw(body, 0, 0);

    Point hands = midpoint(pose.frontHand, pose.backHand);
    if (index <= 6) {
        // The ball's radius grows by 1.2 per frame from 4.7 at frame 1 and is capped at 9.5, which
        // frames 5 and 6 reach.
        float radius = index == 0 ? 2.5f : std::min(9.5f, 3.5f + 1.2f * static_cast<float>(index));
        paintEnergy(canvas, hands + Point{3.f, -1.f}, radius, phase, index >= 4);
    } else if (index == 7) {
        paintEnergy(canvas, {hands.x + 10.f, hands.y - 1.f}, 12.f, phase, true);
    } else if (index <= 10) {
        // Frames 8, 9 and 10 pick entries 0, 1 and 2, and the beam lengthens and thickens with
        // each step.
        const float reach[] = {118.f, 146.f, 160.f};
        const float thickness[] = {8.f, 9.f, 10.f};
        paintBeam(canvas, {hands.x + 5.f, hands.y - 1.f}, reach[index - 8], thickness[index - 8], phase);
    } else {
        // The beam has rolled up into the ball the game releases from here.
        paintBeam(canvas, {hands.x + 5.f, hands.y - 1.f}, 128.f, 2.5f, phase);
        // The ball sits at a fixed x = 138, the far end of the thin 128 px beam trailing it.
        paintEnergy(canvas, {138.f, hands.y - 2.f}, 10.f, phase, true);
    }
    return canvas;
}

void FighterPainter::paintPart(Canvas& canvas, const Shape& shape, const Rgba& fill) const {
    // The shape grown by 1 px is filled in outline colour first, then the shape itself covers its
    // interior, which leaves a 1 px outline ring.
    canvas.fill(shapes::grow(shape, 1.f), palette.outline);
    canvas.fill(shape, fill);
    // Light falls from the front and above: shade the back and underside.
    canvas.fill(shapes::rim(shape, -2.f, 2.f), scaled(fill, 0.72f));
}

void FighterPainter::paintBody(Canvas& canvas, const FighterPose& pose, float phase) const {
    const float back = 0.78f; // limbs on the far side sit in shadow

    // Scarf tails stream out behind the neck and ripple.
    Point neckBack = pose.chest + Point{-4.f, -1.f};
    for (int tail = 0; tail < 2; ++tail) {
        Shape cloth = shapes::circle(neckBack, 2.4f);
        // The second tail starts 2 px lower and drifts 2.5 px further down per link.
        Point previous = neckBack + Point{0.f, tail * 2.f};
        for (int k = 1; k <= 6; ++k) {
            float wave = std::sin(phase - 0.9f * k + tail * 1.3f) * 0.4f * k;
            // Each link steps 3.3 px back and 1.1 px down. The wave's size grows with k (up to 2.4
            // px at k = 6), so the tip ripples most.
            Point next = neckBack + Point{-3.3f * k, 1.1f * k + tail * 2.5f + wave};
            // Link thickness tapers from 2.15 at the neck to 1.4 at the tip.
            cloth = shapes::unite(cloth, shapes::capsule(previous, next, 2.3f - 0.15f * k));
            previous = next;
        }
        paintPart(canvas, cloth, scaled(palette.scarf, tail == 0 ? 0.85f : 1.f));
    }

    auto arm = [&](Point shoulder, Point elbow, Point hand, float shade) {
        Shape upper = shapes::limb(shoulder, elbow, 4.4f, 3.7f);
        Shape fore = shapes::limb(elbow, hand, 3.4f, 3.f);
        Shape fist = shapes::circle(hand, 4.2f);
        // A single outline goes around the union of upper arm, forearm and fist, so no outline
        // lines show at the joints.
        canvas.fill(shapes::grow(shapes::unite(shapes::unite(upper, fore), fist), 1.f), palette.outline);
        // The forearm is painted before the upper arm, so the sleeve overlaps the elbow.
        canvas.fill(fore, scaled(palette.skin, shade));
        canvas.fill(shapes::rim(fore, -1.5f, 1.5f), scaled(palette.skin, shade * 0.78f));
        canvas.fill(upper, scaled(palette.jacket, shade));
        canvas.fill(shapes::rim(upper, -2.f, 2.f), scaled(palette.jacket, shade * 0.72f));
        paintPart(canvas, fist, scaled(palette.gloves, shade));
    };
    auto leg = [&](Point hip, Point knee, Point foot, float shade) {
        Point ankle = foot + Point{0.f, -6.f};
        Shape pants =
            shapes::unite(shapes::limb(hip, knee, 5.6f, 4.6f), shapes::limb(knee, ankle, 4.6f, 3.8f));
        paintPart(canvas, pants, scaled(palette.pants, shade));
        Shape boot =
            shapes::unite(shapes::limb(ankle + Point{0.f, -2.f}, foot + Point{0.f, -3.f}, 4.1f, 4.1f),
                          shapes::box(foot + Point{3.f, -2.5f}, 6.5f, 2.5f, 0.f, 1.5f));
        paintPart(canvas, boot, scaled(palette.boots, shade));
    };

    // The draw order is back to front: back arm, back leg, front leg, torso, sash, head, scarf
    // wrap, then front arm. Each later part covers the earlier ones where they overlap.
    arm(pose.chest + Point{-3.f, 3.f}, pose.backElbow, pose.backHand, back);
    leg(pose.pelvis + Point{-3.f, 1.f}, pose.backKnee, pose.backFoot, back);
    // The jacket hangs over the tops of both thighs, so legs go first.
    leg(pose.pelvis + Point{3.f, 0.f}, pose.frontKnee, pose.frontFoot, 1.f);

    Point c = pose.chest, p = pose.pelvis;
    // The six corners follow the chest and pelvis, so the torso bends with the pose; the 2 px grow
    // widens it past those corners.
    Shape torso = shapes::grow(shapes::polygon({{c.x - 8.f, c.y},
                                                {c.x + 7.f, c.y + 1.f},
                                                {p.x + 5.f, p.y - 3.f},
                                                {p.x + 7.f, p.y + 5.f},
                                                {p.x - 7.f, p.y + 5.f},
                                                {p.x - 5.f, p.y - 3.f}}),
                               2.f);
    paintPart(canvas, torso, palette.jacket);
    // The wrap jacket's front edge, then the sash with its knot trailing behind.
    canvas.fill(shapes::capsule({c.x + 5.f, c.y + 1.f}, {p.x + 2.f, p.y - 4.f}, 0.6f),
                scaled(palette.jacket, 0.6f));
    // This angle is 0 when the chest sits straight above the pelvis and turns positive as the
    // chest leans forward to larger x. The sash is tilted by half of it.
    float lean = std::atan2(c.x - p.x, p.y - c.y);
    paintPart(canvas, shapes::box({p.x, p.y - 2.f}, 8.5f, 2.4f, lean * 0.5f, 0.5f), palette.sash);
    Point knot = p + Point{-7.f, -2.f};
    // The sin term gives the knot tails a sway of plus or minus 1.2 px that follows the animation
    // phase.
    float flutter = std::sin(phase + 0.6f) * 1.2f;
    paintPart(canvas,
              shapes::unite(shapes::limb(knot, knot + Point{-4.f + flutter, 9.f}, 2.f, 1.4f),
                            shapes::limb(knot, knot + Point{-1.f + flutter, 10.f}, 1.8f, 1.3f)),
              scaled(palette.sash, 0.9f));

    paintHead(canvas, pose.head, phase);
    // Scarf wrap over the neck, in front of the chin line.
    paintPart(canvas, shapes::capsule(c + Point{-5.f, -1.f}, c + Point{4.f, 0.f}, 3.f), palette.scarf);
    arm(c + Point{3.f, 3.f}, pose.frontElbow, pose.frontHand, 1.f);
}

void FighterPainter::paintHead(Canvas& canvas, Point h, float phase) const {
    // The face is one shape made of a head circle, a jaw ellipse and a small circle at the front,
    // so paintPart outlines it once.
    Shape face = shapes::unite(shapes::circle(h, 8.5f), shapes::ellipse(h + Point{3.f, 4.5f}, 5.5f, 4.5f));
    face = shapes::unite(face, shapes::circle(h + Point{8.3f, 1.f}, 1.7f));
    paintPart(canvas, face, palette.skin);
    canvas.fill(shapes::ellipse(h + Point{-1.5f, 1.5f}, 1.8f, 2.4f), scaled(palette.skin, 0.75f));

    // Flame-like hair sweeping up and back; its tips flicker.
    auto tip = [&](int k) { return std::sin(phase * 1.0f + k * 1.9f) * 1.2f; };
    // The list alternates between outer tips and inner notches around the head, forming one
    // 14-vertex polygon.
    std::vector<Point> hair = {h + Point{7.5f, -3.f},
                               h + Point{6.f, -8.f},
                               h + Point{5.f + tip(0), -16.f},
                               h + Point{1.f, -10.f},
                               h + Point{-2.f + tip(1), -20.f},
                               h + Point{-4.f, -11.f},
                               h + Point{-10.f + tip(2), -16.f},
                               h + Point{-8.f, -6.f},
                               h + Point{-16.f + tip(3), -6.f},
                               h + Point{-9.f, -1.f},
                               h + Point{-13.f + tip(4), 4.f},
                               h + Point{-6.f, 4.f},
                               h + Point{-3.f, -1.f},
                               h + Point{3.f, -4.f}};
    Shape hairShape = shapes::polygon(hair);
    canvas.fill(shapes::grow(hairShape, 1.f), palette.outline);
    canvas.fill(hairShape, [&](float x, float y) {
        // The blend is 0 at and below (h.y - 6) and forward of (h.x - 8), and it rises upward and
        // backward. Moving 12 px up from that line alone reaches full hairTip colour.
        float toTip = std::clamp(((h.y - 6.f) - y) / 12.f + (h.x - 8.f - x) / 10.f, 0.f, 1.f);
        return mix(palette.hair, palette.hairTip, toTip);
    });

    canvas.fill(shapes::box(h + Point{4.5f, -0.5f}, 1.f, 1.6f), palette.eye);
    // glowingEyes adds a translucent halo over the eye.
    if (palette.glowingEyes)
        canvas.fill(shapes::circle(h + Point{4.5f, -0.5f}, 2.6f), withAlpha(palette.eye, 0.35f));
    canvas.fill(shapes::box(h + Point{4.6f, -3.4f}, 2.4f, 0.6f, -0.3f), scaled(palette.hair, 0.6f));
    canvas.fill(shapes::box(h + Point{6.2f, 5.f}, 1.6f, 0.5f), scaled(palette.skin, 0.55f));
}

void FighterPainter::paintEnergy(Canvas& canvas, Point centre, float radius, float phase, bool rays) const {
    // The layers run from the outside in: a wide translucent halo, optional rays, a dark rim, the
    // body, a highlight offset up and to the left, and a white core.
    canvas.fill(shapes::circle(centre, radius * 1.6f), energyOuter);
    if (rays) {
        for (int k = 0; k < 8; ++k) {
            float angle = phase + k * pi / 4.f;
            Point dir{std::cos(angle), std::sin(angle)};
            // Each ray is a capsule from one radius to two radii out, spaced pi/4 apart and
            // rotated by phase.
            canvas.fill(shapes::capsule(centre + Point{dir.x * radius, dir.y * radius},
                                        centre + Point{dir.x * radius * 2.f, dir.y * radius * 2.f}, 0.8f),
                        energyLight);
        }
    }
    canvas.fill(shapes::circle(centre, radius + 1.f), energyEdge);
    canvas.fill(shapes::circle(centre, radius), energyMid);
    canvas.fill(shapes::circle(centre + Point{-radius * 0.15f, -radius * 0.15f}, radius * 0.65f),
                energyLight);
    canvas.fill(shapes::circle(centre, radius * 0.3f), white);
}

void FighterPainter::paintBeam(Canvas& canvas, Point from, float toX, float radius, float phase) const {
    // A straight band whose edges ripple along its length.
    auto band = [&](float halfHeight) {
        return Shape{[=](float x, float y) {
                         // The wobble travels along x as phase advances. across is the vertical
                         // distance from the rippling centre line minus the half-height, and along
                         // is negative only between from.x and toX. Taking the max gives a
                         // rectangle-style signed distance.
                         float wobble = std::sin(x * 0.35f + phase * 2.f) * 1.2f;
                         float across =
                             std::abs(y - from.y + wobble * (halfHeight > 2.f ? 1.f : 0.3f)) - halfHeight;
                         float along = std::max(from.x - x, x - toX);
                         return std::max(across, along);
                     },
                     from.x - 1.f, from.y - halfHeight - 3.f, toX + 1.f, from.y + halfHeight + 3.f};
    };
    canvas.fill(band(radius * 1.4f), energyOuter);
    canvas.fill(band(radius + 1.f), energyEdge);
    canvas.fill(band(radius), energyMid);
    canvas.fill(band(radius * 0.6f), energyLight);
    canvas.fill(band(radius * 0.25f), white);
    // These circles round off the beam's far end, drawn 1.2 times wider than the band.
    canvas.fill(shapes::circle({toX, from.y}, radius * 1.2f + 1.f), energyEdge);
    canvas.fill(shapes::circle({toX, from.y}, radius * 1.2f), energyMid);
    canvas.fill(shapes::circle({toX, from.y}, radius * 0.7f), energyLight);
}

void FighterPainter::paintAura(Canvas& canvas, const Canvas& body, int frame) const {
    // Body pixels count as solid at 50% alpha or more, so faint anti-aliased edges can still take
    // aura.
    auto solid = [&](int x, int y) { return body.pixel(x, y).a >= 0.5f; };
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (solid(x, y)) continue;
            // Each column flickers to its own height; sampling below makes the flames rise.
            int reach = 3 + static_cast<int>(4.f * noise(x / 2, frame));
            int lift = 2 + static_cast<int>(5.f * noise(x / 3 + 50, frame));
            bool inner = false, outer = false;
            // The search stops as soon as an inner hit is found, since the brighter colour wins
            // anyway.
            for (int dy = -reach; dy <= reach && !inner; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    // The test samples body pixels lift rows below the current pixel, which shifts
                    // the aura upward off the silhouette.
                    if (dx * dx + dy * dy > reach * reach || !solid(x + dx, y + dy + lift)) continue;
                    outer = true;
                    // A solid pixel within 2 px marks the inner band, which gets a paler mix of
                    // aura and white.
                    if (dx * dx + dy * dy <= 4) inner = true;
                }
            }
            if (inner)
                canvas.blend(x, y, mix(palette.aura, withAlpha(white, 0.8f), 0.4f));
            else if (outer)
                canvas.blend(x, y, palette.aura);
        }
    }
}
