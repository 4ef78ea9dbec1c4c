#pragma once

#include "Rgba.h"
#include "Shape.h"

#include <functional>
#include <vector>

namespace sf {
class Image;
}

// How shape edges are rasterised: Smooth anti-aliases (for textures drawn with
// smooth filtering), Hard gives crisp pixel-art edges (for textures scaled up
// with nearest filtering).
enum class Edge { Smooth, Hard };

// An RGBA painting surface. Pixel (x, y) covers [x, x+1) x [y, y+1); shapes are
// sampled at pixel centres and composited "over" what is already there.
class Canvas {
public:
    Canvas(int width, int height, Edge edge);

    int width() const { return w; }
    int height() const { return h; }

    Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, const Rgba& colour);
    void blend(int x, int y, const Rgba& colour, float coverage = 1.f);

    void fill(const Shape& shape, const Rgba& colour);
    void fill(const Shape& shape, const std::function<Rgba(float, float)>& colourAt);
    void draw(const Canvas& other, int dx, int dy, float opacity = 1.f);

    // Copies the canvas into the image at (left, top), leaving out a border of
    // `margin` pixels on every side so neighbouring frames never touch.
    void copyInto(sf::Image& image, int left, int top, int margin = 0) const;

private:
    float coverage(float distance) const;

    int w;
    int h;
    Edge edge;
    std::vector<Rgba> pixels;
};
