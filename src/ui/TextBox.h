#pragma once

#include "ui/UIElement.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>

// A block of text that wraps itself to a width, keeps its alignment when its
// string changes and can carry a frame. Copyable: pages keep one laid-out copy
// per description and copy the right one into their description box.
class TextBox : public UIElement {
public:
    // alignment 0: left edge, vertically centred; 1: centred; other: origin untouched.
    // Position and width in layout units.
    TextBox(int alignment, bool large, bool bordered, std::string text, float x, float y, float width);

    void update() override { refresh(); }
    void draw() override;

    // Lays the text out again, only if its string changed since the last pass.
    void refresh();
    // For a framed box: refresh, then rebuild the frame to the current text.
    void rebuildBorder();

    // Where the wrap inserts line breaks into a string, measured with the given
    // text (font and size). Breaks go after a space; a word wider than the
    // width stays whole and the line breaks after the next space.
    static sf::String wrap(const sf::String& string, float width, sf::Text measuringText);

    sf::Text text;
    float wrapWidth;
    sf::Text laidOutText;
    int alignment;
    sf::Vector2f offset;
    bool bordered;
    sf::RectangleShape border;

private:
    void applyAlignment();
    void buildBorder();
};
