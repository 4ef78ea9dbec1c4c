/*
 * Shapes are signed-distance closures paired with a bounding box. The primitives pad their box by
 * one pixel through bounded. The combinators capture copies of their inputs and derive a box from
 * theirs, so evaluating a built-up shape at a pixel runs the whole tree of nested calls.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace shapes {
namespace {

float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

Shape bounded(std::function<float(float, float)> distance, float left, float top, float right, float bottom) {
    return {std::move(distance), left - 1.f, top - 1.f, right + 1.f, bottom + 1.f};
}

// Distance from p to the segment a-b and where along it the nearest point lies.
std::pair<float, float> segment(float px, float py, Point a, Point b) {
    float ax = px - a.x, ay = py - a.y;
    float bx = b.x - a.x, by = b.y - a.y;
    float lengthSquared = bx * bx + by * by;
    // h is p's projection onto the segment, clamped to 0..1; a zero-length segment measures every
    // point from a. For example, a = (0,0), b = (10,0) and p = (4,3) give h 0.4 and distance 3.
    float h = lengthSquared > 0.f ? std::clamp((ax * bx + ay * by) / lengthSquared, 0.f, 1.f) : 0.f;
    return {length(ax - bx * h, ay - by * h), h};
}

} // namespace

Shape circle(Point c, float r) {
    return bounded([=](float x, float y) { return length(x - c.x, y - c.y) - r; }, c.x - r, c.y - r, c.x + r,
                   c.y + r);
}

Shape ellipse(Point c, float rx, float ry) {
    // A good approximation of the true ellipse distance, exact on the curve.
    return bounded(
        [=](float x, float y) {
            float px = x - c.x, py = y - c.y;
            float k0 = length(px / rx, py / ry);
            float k1 = length(px / (rx * rx), py / (ry * ry));
            // At the centre the gradient term is zero, so the smaller radius is returned negated
            // instead of dividing by zero.
            if (k1 == 0.f) return -std::min(rx, ry);
            return k0 * (k0 - 1.f) / k1;
        },
        c.x - rx, c.y - ry, c.x + rx, c.y + ry);
}

Shape capsule(Point a, Point b, float r) {
    return limb(a, b, r, r);
}

Shape limb(Point a, Point b, float ra, float rb) {
    float r = std::max(ra, rb);
    return bounded(
        [=](float x, float y) {
            auto [distance, h] = segment(x, y, a, b);
            // The radius is interpolated by h: with ra 4 and rb 2, the segment's midpoint is 3
            // pixels thick.
            return distance - (ra + (rb - ra) * h);
        },
        std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r);
}

Shape polygon(std::vector<Point> v) {
    float left = std::numeric_limits<float>::max(), top = left;
    float right = std::numeric_limits<float>::lowest(), bottom = right;
    for (const Point& p : v) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return bounded(
        [v](float x, float y) {
            float best = std::numeric_limits<float>::max();
            float sign = 1.f;
            // Each edge runs from v[j] to v[i], with j starting at the last corner so the outline
            // closes. The smallest squared edge distance gives the magnitude. The sign flips for
            // each edge crossed by the horizontal ray through the point, so inside ends negative.
            for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
                float wx = x - v[i].x, wy = y - v[i].y;
                float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.f, 1.f);
                float bx = wx - ex * h, by = wy - ey * h;
                best = std::min(best, bx * bx + by * by);
                bool c1 = y >= v[i].y, c2 = y<v[j].y, c3 = ex * wy> ey * wx;
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
            }
            return sign * std::sqrt(best);
        },
        left, top, right, bottom);
}

Shape box(Point c, float hw, float hh, float angle, float rounding) {
    float cs = std::cos(angle), sn = std::sin(angle);
    float reach = length(hw, hh);
    return bounded(
        [=](float x, float y) {
            float dx = x - c.x, dy = y - c.y;
            float lx = dx * cs + dy * sn, ly = -dx * sn + dy * cs;
            // The point is rotated into the box's own frame. Shrinking the half sizes by rounding
            // and then subtracting it again rounds the corners while keeping the outer size.
            float qx = std::abs(lx) - hw + rounding, qy = std::abs(ly) - hh + rounding;
            return length(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - rounding;
        },
        c.x - reach, c.y - reach, c.x + reach, c.y + reach);
}

Shape unite(const Shape& a, const Shape& b) {
    return {[a, b](float x, float y) { return std::min(a.distance(x, y), b.distance(x, y)); },
            std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

Shape subtract(const Shape& a, const Shape& removed) {
    // Negating the removed distance turns its inside into outside. The box stays a's, since the
    // result never reaches beyond a.
    return {[a, removed](float x, float y) { return std::max(a.distance(x, y), -removed.distance(x, y)); },
            a.left, a.top, a.right, a.bottom};
}

Shape intersect(const Shape& a, const Shape& b) {
    return {[a, b](float x, float y) { return std::max(a.distance(x, y), b.distance(x, y)); },
            std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

Shape grow(const Shape& a, float amount) {
    return {[a, amount](float x, float y) { return a.distance(x, y) - amount; }, a.left - amount,
            a.top - amount, a.right + amount, a.bottom + amount};
}

Shape rim(const Shape& a, float dx, float dy) {
    // A point is kept when it lies inside the shape but its neighbour at (dx, dy) does not,
    // leaving a band roughly as wide as that offset along the side it faces.
    return {[a, dx, dy](float x, float y) { return std::max(a.distance(x, y), -a.distance(x + dx, y + dy)); },
            a.left, a.top, a.right, a.bottom};
}

} // namespace shapes
