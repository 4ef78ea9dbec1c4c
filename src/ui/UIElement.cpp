/*
 * Maps fade alpha to zoom and slide: alpha 0 gives 0.75 and 128, and alpha 255 gives 1 and 0.
 */
#include "ui/UIElement.h"

float UIElement::zoom() const { return 0.75f + 0.25f * static_cast<float>(fadeAlpha) / 255.f; }

sf::Vector2f UIElement::slideOffset() const {
    const float distance = 128.f * (1.f - static_cast<float>(fadeAlpha) / 255.f);
    if (fadeState == FadingIn) return {0.f, -distance};
    if (fadeState == FadingOut) return {0.f, distance};
    return {0.f, 0.f};
}
