/*
 * rgb maps 0..255 values to 0..1 channels, mix interpolates every channel including alpha, and
 * scaled changes brightness while keeping alpha.
 */
#include "Rgba.h"

#include <algorithm>

Rgba rgb(int red, int green, int blue, float alpha) {
    return {red / 255.f, green / 255.f, blue / 255.f, alpha};
}

Rgba mix(const Rgba& from, const Rgba& to, float amount) {
    // amount 0 gives from and 1 gives to; other values are not clamped.
    auto lerp = [amount](float x, float y) { return x + (y - x) * amount; };
    return {lerp(from.r, to.r), lerp(from.g, to.g), lerp(from.b, to.b), lerp(from.a, to.a)};
}

Rgba scaled(const Rgba& colour, float factor) {
    auto channel = [factor](float x) { return std::clamp(x * factor, 0.f, 1.f); };
    return {channel(colour.r), channel(colour.g), channel(colour.b), colour.a};
}

Rgba withAlpha(const Rgba& colour, float alpha) {
    return {colour.r, colour.g, colour.b, alpha};
}
