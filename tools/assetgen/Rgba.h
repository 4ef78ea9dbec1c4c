#pragma once

// A colour with straight (not premultiplied) alpha, every channel in 0..1.
struct Rgba {
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;
    float a = 0.f;
};

Rgba rgb(int red, int green, int blue, float alpha = 1.f);
Rgba mix(const Rgba& from, const Rgba& to, float amount);
// Multiplies the colour channels: below 1 darkens, above 1 lightens (clamped).
Rgba scaled(const Rgba& colour, float factor);
Rgba withAlpha(const Rgba& colour, float alpha);
