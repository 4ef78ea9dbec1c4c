#pragma once

#include <SFML/System/Vector2.hpp>

#include <functional>
#include <vector>

using Point = sf::Vector2f;

// A filled region given by its signed distance (pixels, negative inside) plus a
// box outside which it is surely empty, so painting only visits nearby pixels.
struct Shape {
    std::function<float(float, float)> distance;
    float left = 0.f;
    float top = 0.f;
    float right = 0.f;
    float bottom = 0.f;
};

namespace shapes {

Shape circle(Point centre, float radius);
Shape ellipse(Point centre, float radiusX, float radiusY);
Shape capsule(Point from, Point to, float radius);
// A capsule whose radius changes linearly from one end to the other.
Shape limb(Point from, Point to, float radiusFrom, float radiusTo);
Shape polygon(std::vector<Point> corners);
Shape box(Point centre, float halfWidth, float halfHeight, float angle = 0.f, float rounding = 0.f);

Shape unite(const Shape& a, const Shape& b);
Shape subtract(const Shape& a, const Shape& removed);
Shape intersect(const Shape& a, const Shape& b);
Shape grow(const Shape& a, float amount);
// The part of the shape whose neighbour at (dx, dy) lies outside it: a rim on
// that side, used for cel shading.
Shape rim(const Shape& a, float dx, float dy);

} // namespace shapes
