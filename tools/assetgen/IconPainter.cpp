/*
 * Draws icon bitmaps from vector shapes. Each icon builds a Shape from circles, polygons and boxes
 * joined by union, intersection, subtraction and growing, then passes it to paint with top, bottom
 * and line colours. paint layers a white halo, an outline, a vertical gradient and a gloss.
 * missingTexture is separate: a hard-edged checkerboard set pixel by pixel.
 */
#include "IconPainter.h"

#include <cmath>

namespace {

constexpr float pi = 3.14159265f;

// Returns radii.size() corners at equal angle steps from startAngle, each at its own radius;
// because y grows downward, increasing angles go clockwise on screen.
std::vector<Point> ring(Point centre, const std::vector<float>& radii, float startAngle) {
    std::vector<Point> corners;
    float step = 2.f * pi / static_cast<float>(radii.size());
    for (std::size_t i = 0; i < radii.size(); ++i) {
        float angle = startAngle + step * static_cast<float>(i);
        corners.push_back({centre.x + radii[i] * std::cos(angle), centre.y + radii[i] * std::sin(angle)});
    }
    return corners;
}

} // namespace

Canvas IconPainter::paint(const Shape& shape, const Rgba& top, const Rgba& bottom, const Rgba& line) {
    Canvas canvas(size, size, Edge::Smooth);
    // Later fills cover earlier ones, so growing by 2.1 and then 1.1 leaves a halo ring about one
    // pixel wide outside an outline about one pixel wide.
    canvas.fill(shapes::grow(shape, 2.1f), rgb(255, 255, 255, 0.9f));
    canvas.fill(shapes::grow(shape, 1.1f), line);
    // The gradient follows y / size, so it runs top colour at row 0 to bottom colour at row 24
    // whatever the shape's own extent.
    canvas.fill(shape, [&](float, float y) { return mix(top, bottom, y / size); });
    // A soft gloss on the upper left catches the eye without hiding the colour.
    Shape gloss = shapes::intersect(shapes::grow(shape, -2.f), shapes::circle({8.f, 7.f}, 6.f));
    canvas.fill(gloss, rgb(255, 255, 255, 0.35f));
    return canvas;
}

Canvas IconPainter::star() {
    std::vector<float> radii;
    // Even indices are tips at 9.6 and odd ones notches at 4.1, giving five points; starting at
    // -pi/2 puts the first tip straight up.
    for (int i = 0; i < 10; ++i)
        radii.push_back(i % 2 == 0 ? 9.6f : 4.1f);
    Shape shape = shapes::grow(shapes::polygon(ring({12.f, 12.8f}, radii, -pi / 2.f)), 0.4f);
    return paint(shape, rgb(80, 110, 235), rgb(10, 20, 150), rgb(0, 0, 45));
}

Canvas IconPainter::gear() {
    // Eight trapezoid teeth: each tooth is two outer corners between two root corners.
    std::vector<Point> corners;
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        float base = 2.f * pi * static_cast<float>(i) / teeth;
        float slot = 2.f * pi / teeth;
        // Offsets are scaled by slot * 1.6: with slot about 0.785 rad, tooth 0 has outer corners
        // at about ±0.21 rad on radius 10.2 and roots at about ±0.38 rad on 6.6.
        const float offsets[] = {-0.30f, -0.17f, 0.17f, 0.30f};
        const float radii[] = {6.6f, 10.2f, 10.2f, 6.6f};
        for (int k = 0; k < 4; ++k) {
            float angle = base + offsets[k] * slot * 1.6f;
            corners.push_back({12.f + radii[k] * std::cos(angle), 12.f + radii[k] * std::sin(angle)});
        }
    }
    Shape body = shapes::unite(shapes::polygon(corners), shapes::circle({12.f, 12.f}, 6.9f));
    Shape shape = shapes::subtract(body, shapes::circle({12.f, 12.f}, 2.8f));
    return paint(shape, rgb(255, 90, 70), rgb(190, 0, 0), rgb(70, 0, 0));
}

Canvas IconPainter::square() {
    Shape shape = shapes::box({12.f, 12.f}, 8.4f, 8.4f, 0.f, 2.f);
    Canvas canvas = paint(shape, rgb(255, 200, 70), rgb(225, 115, 0), rgb(100, 40, 0));
    // A raised inner face makes it read as a bevelled block rather than a flat tile.
    canvas.fill(shapes::box({12.f, 12.f}, 4.6f, 4.6f, 0.f, 1.f), rgb(255, 225, 130, 0.85f));
    return canvas;
}

Canvas IconPainter::spade() {
    Shape lobes = shapes::unite(shapes::circle({8.2f, 12.6f}, 4.6f), shapes::circle({15.8f, 12.6f}, 4.6f));
    Shape point = shapes::polygon({{12.f, 1.6f}, {20.2f, 11.4f}, {12.f, 15.f}, {3.8f, 11.4f}});
    Shape stem = shapes::polygon({{12.f, 12.f}, {15.6f, 21.f}, {8.4f, 21.f}});
    Shape shape = shapes::unite(shapes::unite(lobes, point), stem);
    return paint(shape, rgb(200, 90, 250), rgb(110, 0, 170), rgb(45, 0, 75));
}

Canvas IconPainter::triangle() {
    Shape shape = shapes::grow(shapes::polygon({{12.f, 4.2f}, {19.8f, 18.6f}, {4.2f, 18.6f}}), 1.5f);
    return paint(shape, rgb(140, 240, 120), rgb(25, 150, 25), rgb(0, 65, 0));
}

Canvas IconPainter::missingTexture() {
    const int side = 64, square = 8;
    Canvas canvas(side, side, Edge::Hard);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Cells alternate by the parity of their 8-pixel cell indices, giving an 8 by 8 board
            // with magenta in the top-left cell.
            bool magenta = ((x / square) + (y / square)) % 2 == 0;
            canvas.setPixel(x, y, magenta ? rgb(255, 0, 255) : rgb(0, 0, 0));
        }
    }
    return canvas;
}
