/*
 * Lays out a text block. The constructor sets font, size and colour and places the text relative
 * to the window centre. refresh wraps the text to wrapWidth and applies the alignment again
 * whenever the string differs from the last laid-out copy. Alignment works by setting the origin,
 * so it must follow every wrap or the text would sit off its anchor. draw fades the text and the
 * optional frame with the fade alpha, scales them by the zoom and moves them by the slide.
 */
#include "ui/TextBox.h"

#include "core/WindowManager.h"

#include <cmath>

TextBox::TextBox(int alignment, bool large, bool bordered, std::string string, float x, float y, float width)
    : alignment(alignment), bordered(bordered) {
    WindowManager* w = WindowManager::getInstance();
    text = sf::Text(sf::String::fromUtf8(string.begin(), string.end()), w->textFont,
                    static_cast<unsigned>(w->smallTextSize));
    wrapWidth = width * w->scale;
    border.setSize({0.f, 0.f});
    if (large) text.setCharacterSize(static_cast<unsigned>(w->largeTextSize));
    text.setFillColor(w->textColor);
    applyAlignment();
    const sf::Vector2u windowSize = w->window.getSize();
    text.setPosition(static_cast<float>(windowSize.x) / 2.f + x * w->scale,
                     static_cast<float>(windowSize.y) / 2.f + y * w->scale);
    // Kept in layout units so that refresh can place the text again after its origin moves.
    offset = {std::floor(x), std::floor(y)};
    refresh();
    if (bordered) buildBorder();
}

sf::String TextBox::wrap(const sf::String& string, float width, sf::Text measuringText) {
    sf::String result = string;
    sf::String run;
    for (std::size_t i = 0; i < result.getSize(); ++i) {
        run += result[i];
        measuringText.setString(run);
        if (measuringText.getLocalBounds().width <= width) continue;
        // Look back from the character before this one for a space to break after.
        for (std::size_t back = run.getSize() - 1; back-- > 0;) {
            if (run[back] != ' ') continue;
            // Index n−1 of run is result[i], so run[back] is result[i − (n−1−back)]; for example,
            // with run "ab cd" and 'd' at i = 10, the space is at 8.
            const std::size_t spaceIndex = i - (run.getSize() - 1 - back);
            result.insert(spaceIndex + 1, "\n");
            run.clear();
            // Resume with the first character after the break.
            i = spaceIndex + 1;
            break;
        }
    }
    return result;
}

void TextBox::refresh() {
    // update calls this every frame; comparing against the last laid-out copy keeps unchanged text
    // from being wrapped again.
    if (text.getString() == laidOutText.getString()) return;
    WindowManager* w = WindowManager::getInstance();
    // Text within wrapWidth is left as it is; only wider text gets line breaks from wrap.
    if (text.getLocalBounds().width > wrapWidth) {
        sf::Text measuringText("", w->textFont, static_cast<unsigned>(w->smallTextSize));
        text.setString(wrap(text.getString(), wrapWidth, measuringText));
    }
    applyAlignment();
    const sf::Vector2u windowSize = w->window.getSize();
    text.setPosition(static_cast<float>(windowSize.x) / 2.f + offset.x * w->scale,
                     static_cast<float>(windowSize.y) / 2.f + offset.y * w->scale);
    if (bordered) buildBorder();
    // Stored after wrapping, so the next comparison sees the wrapped string and the following
    // update returns early.
    laidOutText = text;
}

void TextBox::rebuildBorder() {
    if (!bordered) return;
    // Refreshing first makes the frame's height come from the current laid-out text.
    refresh();
    buildBorder();
}

void TextBox::applyAlignment() {
    const sf::FloatRect bounds = text.getLocalBounds();
    if (alignment == 0)
        text.setOrigin(std::floor(bounds.left), std::floor(bounds.top + bounds.height / 2.f));
    else if (alignment == 1)
        text.setOrigin(std::floor(bounds.left + bounds.width / 2.f), std::floor(bounds.top + bounds.height / 2.f));
}

void TextBox::buildBorder() {
    const float scale = WindowManager::getInstance()->scale;
    // Always the full wrap width plus a margin, so frames line up however short the text.
    border.setSize({20.f * scale + wrapWidth, 20.f * scale + text.getGlobalBounds().height});
    const sf::FloatRect bounds = border.getLocalBounds();
    border.setOrigin(std::floor(bounds.left + bounds.width / 2.f), std::floor(bounds.top + bounds.height / 2.f));
    border.setPosition(text.getPosition());
    border.setOutlineColor(WindowManager::getInstance()->darkColor);
    border.setOutlineThickness(2.f);
    border.setFillColor(sf::Color::Transparent);
}

void TextBox::draw() {
    const float z = zoom();
    // One alpha fades both text and frame, while the text keeps its own RGB.
    const sf::Uint8 alpha = static_cast<sf::Uint8>(fadeAlpha);
    sf::Color color = text.getFillColor();
    color.a = alpha;
    text.setFillColor(color);
    if (bordered) {
        sf::Color outline = WindowManager::getInstance()->darkColor;
        outline.a = alpha;
        border.setOutlineColor(outline);
        border.setScale(z, z);
        drawSlid(border);
    }
    text.setScale(z, z);
    drawSlid(text);
}
