#pragma once

#include "core/FadeState.h"
#include "ui/TextBox.h"

#include <SFML/Graphics/Rect.hpp>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class Button;
class Selectable;
class UIElement;

// Base of every page: a fade in and out, a close button in the top-right
// corner, Tab focus over the page's focusable widgets, and the per-frame
// update and drawing of its widgets. Pages are built once and reused; they
// reset themselves in onEnter().
class Screen {
public:
    Screen();
    virtual ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Subclasses call these base parts from their own update() and draw().
    virtual void update();
    virtual void draw();
    // Called by the screen manager on every switch to or push of this page.
    virtual void onEnter() {}
    // The box that a pushed message is written into; pages without one return null.
    virtual TextBox* messageBox() { return nullptr; }
    // The server found a versus match; only the queue page reacts, and only
    // while it is the top page.
    virtual void onGameFound() {}

    // Drops keyboard focus from every focusable widget.
    void deselectAll();
    // Buttons back to their normal look and unpressed; text fields emptied.
    void resetElements();
    // An overlay closes itself; the manager removes it once it has faded out.
    void closeOverlay();

    Button* closeButton;
    int fadeTarget = 255;
    int fadeAlpha = 0;
    FadeState state = Hidden;
    int panelFadeTarget = 163;
    int panelFadeAlpha = 0;
    FadeState panelFadeState = Hidden;
    // Description text per described widget; the nullptr entry is shown when
    // the pointer is over none of them.
    std::map<UIElement*, TextBox> descriptions;
    // Every widget, in drawing order.
    std::vector<UIElement*> elements;
    // The focusable widgets, in Tab order.
    std::vector<Selectable*> selectables;

protected:
    // A black veil over the pages below, fading with this page, then the base draw.
    void drawDimmedOverlay();

    // Stores a laid-out copy of box showing description under widget (nullptr:
    // the text shown over no widget). An existing entry is kept.
    void addDescription(TextBox& box, UIElement* widget, const std::string& description);
    // Copies into box the description of the first widget, in the given order,
    // that the pointer is over; the nullptr entry if it is over none (or an undescribed one).
    void showDescription(TextBox& box, std::initializer_list<UIElement*> hoverOrder);

private:
    void moveFocus();
    // The area a widget reacts to the pointer in: a button's body, a field's box.
    static sf::FloatRect pointerArea(UIElement* widget);
};
