/*
 * Stores pixels as a row-major vector of float RGBA indexed y*w+x, and routes all drawing through
 * blend, which composites a straight-alpha colour over the existing pixel. fill rasterises a Shape
 * by sampling its signed distance at each pixel centre inside the shape's bounds and turning that
 * distance into coverage. draw composites another canvas at an offset, and copyInto converts the
 * result to 8-bit for an sf::Image.
 */
#include "Canvas.h"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <cmath>

Canvas::Canvas(int width, int height, Edge edgeMode)
    : w(width), h(height), edge(edgeMode), pixels(static_cast<std::size_t>(width * height)) {}

Rgba Canvas::pixel(int x, int y) const {
    // Reads outside the canvas return a default Rgba, which lets draw and neighbour tests run past
    // the edges without their own checks.
    if (x < 0 || y < 0 || x >= w || y >= h) return {};
    return pixels[static_cast<std::size_t>(y * w + x)];
}

void Canvas::setPixel(int x, int y, const Rgba& colour) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    pixels[static_cast<std::size_t>(y * w + x)] = colour;
}

void Canvas::blend(int x, int y, const Rgba& colour, float amount) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    float alpha = std::clamp(colour.a * amount, 0.f, 1.f);
    if (alpha <= 0.f) return;
    Rgba& dst = pixels[static_cast<std::size_t>(y * w + x)];
    // This is the straight-alpha over operator. Half-transparent red over opaque blue gives
    // outAlpha 1 and colour (0.5, 0, 0.5). outAlpha cannot be zero here because alpha is already
    // above zero.
    float outAlpha = alpha + dst.a * (1.f - alpha);
    auto over = [&](float s, float d) { return (s * alpha + d * dst.a * (1.f - alpha)) / outAlpha; };
    dst = {over(colour.r, dst.r), over(colour.g, dst.g), over(colour.b, dst.b), outAlpha};
}

float Canvas::coverage(float distance) const {
    if (edge == Edge::Hard) return distance < 0.f ? 1.f : 0.f;
    // Smooth edges ramp across one pixel: a distance of -0.5 or less gives full coverage, 0 gives
    // half, and 0.5 or more gives none.
    return std::clamp(0.5f - distance, 0.f, 1.f);
}

void Canvas::fill(const Shape& shape, const Rgba& colour) {
    fill(shape, [&colour](float, float) { return colour; });
}

void Canvas::fill(const Shape& shape, const std::function<Rgba(float, float)>& colourAt) {
    // The bounds are widened to whole pixels and clipped to the canvas; coverage still decides
    // each pixel, so the box only limits the work.
    int x0 = std::max(0, static_cast<int>(std::floor(shape.left)));
    int y0 = std::max(0, static_cast<int>(std::floor(shape.top)));
    int x1 = std::min(w - 1, static_cast<int>(std::ceil(shape.right)));
    int y1 = std::min(h - 1, static_cast<int>(std::ceil(shape.bottom)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            float cx = x + 0.5f, cy = y + 0.5f;
            float amount = coverage(shape.distance(cx, cy));
            if (amount > 0.f) blend(x, y, colourAt(cx, cy), amount);
        }
    }
}

// Every source pixel goes through blend, so a transparent source leaves the destination unchanged
// and out-of-range targets are skipped.
void Canvas::draw(const Canvas& other, int dx, int dy, float opacity) {
    for (int y = 0; y < other.h; ++y) {
        for (int x = 0; x < other.w; ++x)
            blend(x + dx, y + dy, other.pixel(x, y), opacity);
    }
}

void Canvas::copyInto(sf::Image& image, int left, int top, int margin) const {
    auto byte = [](float v) { return static_cast<sf::Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (int y = margin; y < h - margin; ++y) {
        for (int x = margin; x < w - margin; ++x) {
            Rgba c = pixel(x, y);
            sf::Color out(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
            // A pixel whose alpha rounds to zero is written fully transparent, dropping whatever
            // colour was left in its RGB channels.
            if (out.a == 0) out = sf::Color::Transparent;
            image.setPixel(static_cast<unsigned>(left + x), static_cast<unsigned>(top + y), out);
        }
    }
}
