#include "ui/Section.h"

#include "core/WindowManager.h"

#include <cmath>
#include <cstdlib>

namespace {
// A random offset in [0, range); a panel narrower than its square leaves no room.
int randomBelow(float range) {
    const int limit = static_cast<int>(range);
    return limit > 0 ? std::rand() % limit : 0;
}
} // namespace

Section::Section(float x, float y, float width, float height, sf::Color color, bool decorated) : color(color) {
    WindowManager* w = WindowManager::getInstance();
    shape.setSize({width, height});
    shape.setFillColor(color);
    const sf::FloatRect bounds = shape.getLocalBounds();
    shape.setOrigin(std::floor(bounds.left + bounds.width / 2.f), std::floor(bounds.top + bounds.height / 2.f));
    shape.setScale(w->scale, w->scale);
    const sf::Vector2u windowSize = w->window.getSize();
    shape.setPosition(static_cast<float>(windowSize.x) / 2.f + x * w->scale,
                      static_cast<float>(windowSize.y) / 2.f + y * w->scale);
    if (decorated) decorate();
}

sf::RectangleShape Section::randomDecoration() const {
    const float k = WindowManager::getInstance()->scale;
    const float panelWidth = shape.getLocalBounds().width;
    const float panelHeight = shape.getLocalBounds().height;

    const float side = static_cast<float>(std::rand() % 50 + 10);
    sf::RectangleShape square({side, side});
    square.setScale(k, k);
    square.setPosition(shape.getPosition());

    // Left and right edges are twice as likely as top and bottom.
    float dx = 0.f;
    float dy = 0.f;
    switch (std::rand() % 6) {
    case 0:
        dx = std::ceil((randomBelow(panelWidth - side) - panelWidth / 2.f) * k);
        dy = std::ceil(-panelHeight / 2.f - side) * k;
        break;
    case 1:
    case 2: {
        const int r = randomBelow(panelHeight - side);
        dx = std::ceil(-panelWidth / 2.f - side) * k;
        dy = std::ceil(r - panelHeight / 2.f) * k;
        break;
    }
    case 3:
    case 4: {
        const int r = randomBelow(panelHeight - side);
        dx = std::ceil(panelWidth / 2.f) * k;
        dy = std::ceil(r - panelHeight / 2.f) * k;
        break;
    }
    default:
        dx = std::ceil((randomBelow(panelWidth - side) - panelWidth / 2.f) * k);
        dy = std::ceil(panelHeight / 2.f) * k;
        break;
    }
    square.move(dx, dy);
    // With the origin at its centre, (dx, dy) stays its top-left corner.
    square.setOrigin(std::floor(side / 2.f), std::floor(side / 2.f));
    square.move(square.getOrigin().x * k, square.getOrigin().y * k);
    return square;
}

void Section::decorate() {
    // A cap on attempts keeps a panel too small for 16 separate squares from
    // hanging start-up; every panel in the game fits them in a few tries.
    for (int attempt = 0; attempt < 100000 && decorations.size() < decorationCount; ++attempt) {
        sf::RectangleShape square = randomDecoration();
        bool overlaps = false;
        for (const sf::RectangleShape& accepted : decorations)
            overlaps = overlaps || square.getGlobalBounds().intersects(accepted.getGlobalBounds());
        if (!overlaps) decorations.push_back(square);
    }
}

void Section::draw() {
    const float scale = WindowManager::getInstance()->scale * zoom();
    sf::Color fill = color;
    fill.a = static_cast<sf::Uint8>(panelFadeAlpha);
    shape.setFillColor(fill);
    shape.setScale(scale, scale);
    drawSlid(shape);
    for (sf::RectangleShape& square : decorations) {
        square.setFillColor(fill);
        square.setScale(scale, scale);
        drawSlid(square);
    }
}
