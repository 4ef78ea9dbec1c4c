#pragma once

#include "ui/UIElement.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RectangleShape.hpp>

#include <vector>

// A translucent coloured panel, optionally with small squares scattered
// around its outside edge. Panels draw with the screen's second fade channel,
// so they stay see-through while the text on them is opaque.
class Section : public UIElement {
public:
    // Position and size in layout units.
    Section(float x, float y, float width, float height, sf::Color color, bool decorated);

    void update() override {}
    void draw() override;

    sf::RectangleShape shape;
    sf::Color color;
    std::vector<sf::RectangleShape> decorations;

    static constexpr int decorationCount = 16;

private:
    void decorate();
    // One random square touching the outside of the panel, not yet checked for overlap.
    sf::RectangleShape randomDecoration() const;
};
