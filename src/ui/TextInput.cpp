/*
 * Runs a single-line input field. Each frame, update sets focus from clicks; while the field is
 * focused, it applies one editing key, moves the caret and rebuilds the view. The content lives in
 * text, and refreshView derives displayText from it, either the text or asterisks, shortened
 * around the caret to fit the box. draw takes alpha, zoom and slide from the fade channel, then
 * draws either a select-all band or the blinking caret.
 */
#include "ui/TextInput.h"

#include "core/HeldInput.h"
#include "core/InputManager.h"
#include "core/WindowManager.h"

#include <cmath>

TextInput::TextInput(float x, float y, float width, float height, bool masked) : masked(masked) {
    WindowManager* w = WindowManager::getInstance();
    const unsigned textSize = static_cast<unsigned>(w->smallTextSize);
    text = sf::Text("", w->textFont, textSize);

    box.setSize({width, height});
    box.setFillColor(w->darkColor);
    const sf::FloatRect boxBounds = box.getLocalBounds();
    box.setOrigin(std::floor(boxBounds.left), std::floor(boxBounds.top + boxBounds.height / 2.f));
    box.setScale(w->scale, w->scale);
    const sf::Vector2u windowSize = w->window.getSize();
    box.setPosition(static_cast<float>(windowSize.x) / 2.f + std::floor(x) * w->scale,
                    static_cast<float>(windowSize.y) / 2.f + std::floor(y) * w->scale);

    text.setFillColor(w->textColor);
    // A sample with a capital and a descender fixes the baseline for any content.
    text.setString("Wq");
    const sf::FloatRect sample = text.getLocalBounds();
    // The origin comes from the sample and is not reset for real content, so the line keeps its
    // height as characters are typed.
    text.setOrigin(std::floor(sample.left), std::floor(sample.top + sample.height / 2.f));
    text.setPosition(box.getPosition().x + 5.f, box.getPosition().y);
    text.setString("");
    displayText = text;

    if (masked) {
        maskText = sf::Text("*", w->textFont, textSize);
        maskText.setFillColor(text.getFillColor());
        const sf::FloatRect star = maskText.getLocalBounds();
        maskText.setOrigin(std::floor(star.left), std::floor(star.top + star.height / 2.f));
        maskText.setPosition(text.getPosition());
        maskText.setString("");
        displayText = maskText;
    }
}

void TextInput::update() {
    WindowManager* w = WindowManager::getInstance();
    InputManager* input = InputManager::getInstance();
    const sf::Vector2i mouse = HeldInput::mousePosition();
    const bool inside = box.getGlobalBounds().contains(static_cast<float>(mouse.x), static_cast<float>(mouse.y));

    // A click anywhere sets focus: inside the box it selects, outside it deselects, and either way
    // select-all is dropped.
    if (input->mouseClicked) {
        selected = inside;
        if (inside) highlightState = FadingIn;
        allSelected = false;
    }

    if (selected) {
        // An ignored key skips caret movement, the view rebuild, the colour changes and the blink
        // for this frame.
        if (!editContent()) return;
        moveCaret();
        refreshView();
        box.setFillColor(w->lightColor);
        displayText.setFillColor(w->highlightTextColor);
        highlightState = FadingIn;
        caret.stepBlink();
    } else {
        box.setFillColor(w->darkColor);
        displayText.setFillColor(w->textColor);
        caret.blinkOn = false;
        highlightState = FadingOut;
    }

    // Hovering shows the focused colours and highlight even when the field is not selected,
    // overriding the else branch above.
    if (inside) {
        box.setFillColor(w->lightColor);
        displayText.setFillColor(w->highlightTextColor);
        highlightState = FadingIn;
    }
}

void TextInput::clearContent() {
    allSelected = false;
    caret.index = -1;
    text.setString("");
}

bool TextInput::editContent() {
    InputManager* input = InputManager::getInstance();
    sf::String content = text.getString();
    const int length = static_cast<int>(content.getSize());
    // A reference, so the edits below move the caret itself.
    int& index = caret.index;

    if (input->backspace) {
        if (allSelected) {
            clearContent();
        } else if (length > 0) {
            // With the caret before the first character there is nothing to its left; returning
            // false skips the rest of this frame's steps.
            if (index == -1) return false;
            // Removes the one character left of the caret and steps back: "abc" with index 1
            // becomes "ac" with index 0.
            content.erase(static_cast<std::size_t>(index));
            text.setString(content);
            --index;
        }
    } else if (input->del) {
        if (allSelected) {
            clearContent();
        } else if (length > 0 && index + 1 < length) {
            content.erase(static_cast<std::size_t>(index + 1));
            text.setString(content);
        }
    } else if (input->keyA && HeldInput::isKeyPressed(sf::Keyboard::LControl)) {
        if (length > 0) allSelected = true;
    } else if (!input->typedText.isEmpty()) {
        const sf::String& typed = input->typedText;
        if (allSelected) {
            allSelected = false;
            // Typing over a select-all replaces the whole content and puts the caret after the
            // last typed character.
            text.setString(typed);
            index = static_cast<int>(typed.getSize()) - 1;
        } else {
            if (content.getSize() >= maxLength) return false;
            // Inserts after the caret's character and advances by the typed count: "ac" with index
            // 0 plus "b" gives "abc" with index 1.
            content.insert(static_cast<std::size_t>(index + 1), typed);
            text.setString(content);
            index += static_cast<int>(typed.getSize());
        }
    }
    return true;
}

void TextInput::moveCaret() {
    InputManager* input = InputManager::getInstance();
    const int length = static_cast<int>(text.getString().getSize());
    int& index = caret.index;
    // Left and Right stop at -1 and length − 1; Down and End jump to after the last character, Up
    // and Home to before the first.
    if (input->left) {
        if (index > -1) --index;
    } else if (input->right) {
        if (index < length - 1) ++index;
    } else if (input->down || input->end) {
        index = length - 1;
    } else if (input->up || input->home) {
        index = -1;
    } else {
        return;
    }
    allSelected = false;
}

const sf::Text& TextInput::viewSource() {
    if (!masked) return text;
    maskText.setString(sf::String(std::string(text.getString().getSize(), '*')));
    maskText.setFillColor(text.getFillColor());
    maskText.setPosition(text.getPosition());
    return maskText;
}

float TextInput::boxRightEdge() const {
    const sf::FloatRect bounds = box.getGlobalBounds();
    return bounds.left + bounds.width;
}

void TextInput::refreshView() {
    const sf::Text& source = viewSource();
    const sf::String content = source.getString();
    const int index = caret.index;
    const float boxWidth = box.getGlobalBounds().width;

    float caretX = 0.f;
    // For index -1 the caret x is the left of the drawn text; otherwise it is the right edge of
    // the first index + 1 characters, measured with the same font and position.
    if (index == -1) {
        caretX = std::floor(source.getGlobalBounds().left);
    } else {
        sf::Text before = source;
        before.setString(content.substring(0, static_cast<std::size_t>(index + 1)));
        const sf::FloatRect bounds = before.getGlobalBounds();
        caretX = std::floor(bounds.left + bounds.width);
    }
    caret.bar.setPosition(caretX, text.getPosition().y);

    displayText = source;
    // The tail view starts once the caret would come within 5 pixels of the box's right edge.
    if (caretX > boxRightEdge() - 5.f) {
        // Tail view: the text left of the caret, right-aligned, elided with "...".
        sf::String shown = index >= 0 ? sf::String(content[static_cast<std::size_t>(index)]) : sf::String();
        sf::Text measure = source;
        measure.setString(shown);
        bool elided = false;
        int next = index;
        // Each candidate is measured before it is copied into displayText, so displayText keeps
        // the longest one under the limit; "..." joins on the first pass and each earlier
        // character goes right after it.
        while (measure.getGlobalBounds().width < boxWidth - 6.f) {
            if (!elided) {
                shown.insert(0, "...");
                elided = true;
            }
            displayText = measure;
            if (--next < 0) break;
            shown.insert(3, sf::String(content[static_cast<std::size_t>(next)]));
            measure.setString(shown);
        }
        const sf::FloatRect local = displayText.getLocalBounds();
        // The right-edge origin makes the tail end 5 pixels inside the box, and the caret bar is
        // moved to that same point.
        displayText.setOrigin(std::floor(local.left + local.width), text.getOrigin().y);
        displayText.setPosition(boxRightEdge() - 5.f, text.getPosition().y);
        caret.bar.setPosition(displayText.getPosition().x, caret.bar.getPosition().y);
    } else if (source.getGlobalBounds().width + 10.f > boxWidth) {
        // Head view: as many leading characters as fit.
        sf::Text prefix = source;
        // Reached when the whole content plus a 10-pixel margin is wider than the box but the
        // caret is still inside; the loop keeps the longest prefix that fits, and the view is
        // empty if not even one character fits.
        displayText.setString("");
        for (std::size_t count = 1; count <= content.getSize(); ++count) {
            prefix.setString(content.substring(0, count));
            if (prefix.getGlobalBounds().width + 10.f > boxWidth) break;
            displayText = prefix;
        }
    }
}

void TextInput::draw() {
    WindowManager* w = WindowManager::getInstance();
    const float z = zoom();
    const float s = z * w->scale;
    const sf::Uint8 alpha = static_cast<sf::Uint8>(fadeAlpha);

    sf::Color fill = box.getFillColor();
    fill.a = alpha;
    box.setFillColor(fill);
    // The box takes the zoom times the window scale because it was built in layout units, while
    // the texts take only the zoom.
    box.setScale(s, s);
    const sf::Vector2f saved = box.getPosition();
    // Moved here by hand rather than through drawSlid so that the highlight can be measured from
    // the slid bounds before the position is restored.
    box.move(slideOffset());
    w->window.draw(box);
    const sf::FloatRect bounds = box.getGlobalBounds();
    drawHighlight(bounds, {std::floor(bounds.left + bounds.width / 2.f), std::floor(bounds.top + bounds.height / 2.f)});
    box.setPosition(saved);

    sf::Color textColor = displayText.getFillColor();
    textColor.a = alpha;
    displayText.setFillColor(textColor);
    displayText.setScale(z, z);

    if (allSelected) {
        // The band spans the drawn text: its width is in text pixels, its
        // height in layout units like the bar's.
        sf::RectangleShape band({displayText.getLocalBounds().width, caret.bar.getLocalBounds().height});
        sf::Color bandColor = w->mediumColor;
        bandColor.a = alpha;
        band.setFillColor(bandColor);
        // The band takes the text's horizontal origin and the bar's vertical origin, so it starts
        // where the text does and is centred on the caret line.
        band.setOrigin(displayText.getOrigin().x, caret.bar.getOrigin().y);
        band.setPosition(displayText.getPosition().x, caret.bar.getPosition().y);
        band.setScale(z, s);
        drawSlid(band);
        drawSlid(displayText);
        return;
    }

    drawSlid(displayText);
    sf::Color barColor = caret.bar.getFillColor();
    barColor.a = alpha;
    caret.bar.setFillColor(barColor);
    caret.bar.setScale(s, s);
    if (caret.blinkOn) drawSlid(caret.bar);
}
