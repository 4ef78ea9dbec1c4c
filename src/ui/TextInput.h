#pragma once

#include "ui/Caret.h"
#include "ui/Selectable.h"
#include "ui/UIElement.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>

#include <cstddef>

// A single-line text field: focus by click or Tab, typing, a caret moved with
// the arrows, Home and End, Backspace and Delete, select-all with Ctrl+A,
// optional masking, and a view that follows the caret through long content.
class TextInput : public UIElement, public Selectable {
public:
    // (x, y) is the middle of the field's left edge; all in layout units.
    TextInput(float x, float y, float width, float height, bool masked);

    void update() override;
    void draw() override;

    // Typing stops at this many characters.
    static constexpr std::size_t maxLength = 30;

    sf::Text text;
    sf::Text maskText;
    sf::Text displayText;
    Caret caret;
    sf::RectangleShape box;
    bool masked;
    bool allSelected = false;

private:
    // False when the key is ignored so that nothing else happens this frame.
    bool editContent();
    void moveCaret();
    void clearContent();
    void refreshView();
    // The content as drawn before shortening: the text itself or its asterisks.
    const sf::Text& viewSource();
    float boxRightEdge() const;
};
