/*
 * Builds, updates and draws a clickable, focusable rectangle with a centred caption. The
 * constructor places the shape at the window centre plus the layout offset scaled by the window
 * scale, and centres the caption on it. Each frame, update recolours the button for hover or focus
 * and sets pressed from the mouse. activated combines pressed with Return while the button has
 * focus. draw applies the fade alpha, zoom and slide offset, then puts the shape back in its
 * resting position.
 */
#include "ui/Button.h"

#include "core/HeldInput.h"
#include "core/InputManager.h"
#include "core/WindowManager.h"

#include <cmath>

Button::Button(int targetScreen, const char* text, float x, float y, float width, float height)
    : targetScreen(targetScreen) {
    WindowManager* w = WindowManager::getInstance();
    label = sf::Text(text, w->buttonFont, static_cast<unsigned>(w->mediumTextSize));

    shape.setSize({width, height});
    shape.setFillColor(w->darkColor);
    const sf::FloatRect bounds = shape.getLocalBounds();
    // The origin sits at the rectangle's centre, floored to a whole unit, so the position set
    // below is the button's centre.
    shape.setOrigin(std::floor(bounds.left + bounds.width / 2.f), std::floor(bounds.top + bounds.height / 2.f));
    shape.setScale(w->scale, w->scale);
    const sf::Vector2u windowSize = w->window.getSize();
    shape.setPosition(static_cast<float>(windowSize.x) / 2.f, static_cast<float>(windowSize.y) / 2.f);
    // Offsets are floored and then scaled. For example, x = 12.7 at scale 2 moves the button 24
    // pixels right.
    shape.move(std::floor(x) * w->scale, std::floor(y) * w->scale);

    label.setFillColor(w->textColor);
    // Centre vertically on a sample with a capital and a descender, so every
    // caption sits on the same line whatever its letters.
    label.setString("Wq");
    sf::FloatRect sample = label.getLocalBounds();
    const float sampleOriginY = std::floor(sample.top + sample.height / 2.f);
    label.setString(text);
    const sf::FloatRect caption = label.getLocalBounds();
    // The vertical origin comes from the "Wq" sample, shifted by 2 × scale, so "ace" and "Back"
    // share a line. Only the horizontal origin follows the caption's own width.
    label.setOrigin(std::floor(caption.left + caption.width / 2.f), std::floor(sampleOriginY - 2.f * w->scale));
    label.setPosition(shape.getPosition());
}

void Button::update() {
    WindowManager* w = WindowManager::getInstance();
    InputManager* input = InputManager::getInstance();
    const sf::Vector2i mouse = HeldInput::mousePosition();
    const bool inside =
        shape.getGlobalBounds().contains(static_cast<float>(mouse.x), static_cast<float>(mouse.y));

    if (inside || selected) {
        shape.setFillColor(w->lightColor);
        label.setFillColor(w->highlightTextColor);
        highlightState = FadingIn;
    } else {
        shape.setFillColor(w->darkColor);
        label.setFillColor(w->textColor);
        pressed = false;
        highlightState = FadingOut;
    }

    // pressed holds only in a frame with a click inside the button. Any frame without a click
    // clears it.
    if (!input->mouseClicked)
        pressed = false;
    else if (inside)
        pressed = true;
}

bool Button::activated() const { return pressed || (InputManager::getInstance()->enter && selected); }

void Button::draw() {
    const float z = zoom();
    const float scale = WindowManager::getInstance()->scale;
    const sf::Uint8 alpha = static_cast<sf::Uint8>(fadeAlpha);

    sf::Color fill = shape.getFillColor();
    fill.a = alpha;
    shape.setFillColor(fill);
    // The shape gets zoom times the window scale, while the label gets zoom alone.
    shape.setScale(z * scale, z * scale);
    // The slide is applied for this draw only. Restoring the position keeps update's hit test on
    // the button's resting place.
    const sf::Vector2f saved = shape.getPosition();
    shape.move(slideOffset());
    WindowManager::getInstance()->window.draw(shape);
    drawHighlight(shape.getGlobalBounds(), shape.getPosition());
    shape.setPosition(saved);

    sf::Color labelColor = label.getFillColor();
    labelColor.a = alpha;
    label.setFillColor(labelColor);
    label.setScale(z, z);
    drawSlid(label);
}
