#pragma once

#include "ui/Selectable.h"
#include "ui/UIElement.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>

// A labelled rectangle that lights up under the pointer or with focus. It only
// reports: the page reads pressed / activated() and decides what happens.
class Button : public UIElement, public Selectable {
public:
    // Position (offset from the window centre) and size in layout units.
    Button(int targetScreen, const char* text, float x, float y, float width, float height);

    void update() override;
    void draw() override;

    // Clicked this frame, or Return pressed while it has focus.
    bool activated() const;

    int targetScreen;
    // A mouse button went down inside the button in this frame.
    bool pressed = false;
    sf::Text label;
    sf::RectangleShape shape;
};
