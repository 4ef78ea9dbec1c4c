#pragma once

#include "core/FadeState.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

// Keyboard focus for buttons and text fields, with the frame that fades in
// around a widget while it is hovered or focused.
class Selectable {
public:
    bool selected = false;
    bool highlightEnabled = true;
    int highlightTarget = 255;
    int highlightAlpha = 0;
    FadeState highlightState = Hidden;

protected:
    // Steps the frame's fade (once per drawn frame) and draws it 6 scaled
    // units outside widgetBounds, centred on centre.
    void drawHighlight(const sf::FloatRect& widgetBounds, sf::Vector2f centre);
};
