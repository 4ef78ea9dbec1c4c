/*
 * Steps a widget's highlight fade by 10 alpha per drawn frame and draws an outline-only frame
 * around the widget at that alpha.
 */
#include "ui/Selectable.h"

#include "core/WindowManager.h"

#include <SFML/Graphics/RectangleShape.hpp>

#include <cmath>

void Selectable::drawHighlight(const sf::FloatRect& widgetBounds, sf::Vector2f centre) {
    if (!highlightEnabled) return;
    if (highlightState == FadingIn) {
        // From 0, reaching 255 takes 26 frames: 25 steps reach 250, and the 26th overshoots and is
        // clamped to the target.
        highlightAlpha += 10;
        if (highlightAlpha >= highlightTarget) {
            highlightAlpha = highlightTarget;
            highlightState = Shown;
        }
    } else if (highlightState == FadingOut) {
        highlightAlpha -= 10;
        if (highlightAlpha <= 0) {
            highlightAlpha = 0;
            highlightState = Hidden;
        }
    }

    WindowManager* w = WindowManager::getInstance();
    // Width and height each grow by 12 scaled units, so the frame clears the widget by 6 on every
    // side.
    sf::RectangleShape frame({widgetBounds.width + 12.f * w->scale, widgetBounds.height + 12.f * w->scale});
    const sf::FloatRect local = frame.getLocalBounds();
    frame.setOrigin(std::floor(local.left + local.width / 2.f), std::floor(local.top + local.height / 2.f));
    frame.setPosition(centre);
    frame.setFillColor(sf::Color::Transparent);
    frame.setOutlineThickness(2.f);
    sf::Color outline = w->darkColor;
    outline.a = static_cast<sf::Uint8>(highlightAlpha);
    frame.setOutlineColor(outline);
    w->window.draw(frame);
}
