#pragma once

#include "core/FadeState.h"
#include "core/WindowManager.h"

#include <SFML/System/Vector2.hpp>

// Base of every widget. The owning screen copies its two fade channels into
// these fields each frame; the widget only reads them to draw its transition
// look (fade, zoom from 75 %, slide in from above and out downwards).
class UIElement {
public:
    virtual void update() = 0;
    virtual void draw() = 0;
    virtual ~UIElement() = default;

    int fadeTarget = 255;
    int fadeAlpha = 0;
    FadeState fadeState = Hidden;
    int panelFadeTarget = 255;
    int panelFadeAlpha = 0;
    FadeState panelFadeState = Hidden;
    bool visible = true;
    bool enabled = true;

protected:
    // 0.75 when invisible, 1 when fully shown.
    float zoom() const;
    // Drawing offset of the slide: arriving from above, leaving downwards.
    sf::Vector2f slideOffset() const;
    // Draws the item moved by the slide, leaving its saved position untouched.
    template <class Item> void drawSlid(Item& item) const;
};

template <class Item> void UIElement::drawSlid(Item& item) const {
    const sf::Vector2f saved = item.getPosition();
    item.move(slideOffset());
    WindowManager::getInstance()->window.draw(item);
    item.setPosition(saved);
}
