/*
 * Runs the board effects from one shared instance. Screens queue work through swap, through bounce
 * followed by assignBounceIcons, and through addPendingClear followed by startClear. runFrame then
 * reads the time once, advances the slide, the burst cells and the hopping icons, and draws them
 * into the game window. All timelines come from now(), which tests can replace. init gives the
 * blast and charge sounds their buffers and picks the launch speed.
 */
#include "media/EffectsManager.h"

#include "core/ScreenManager.h"
#include "core/WindowManager.h"
#include "media/SoundManager.h"
#include "media/TextureManager.h"

#include <algorithm>
#include <cstdlib>

namespace {
// A slide older than this is dropped, whether or not its icons have arrived.
const sf::Time slideLength = sf::milliseconds(300);
const sf::Time blinkLength = sf::milliseconds(2000);
// The shake and blast fire on every frame whose burst age falls in this 30 ms window, so how often
// they fire depends on frame timing.
const int blastFromMs = 1970;
const int blastToMs = 1999;
const float gravity = 0.49f;
const float sidewaysSpeed = 10.f;
// This is the starting step of a hop: an icon rises 5+4+3+2+1 = 15 pixels over five frames, then
// falls the same way.
const int bounceHeight = 5;
// Icons are drawn at 24 pixels for a 24-pixel block.
const float iconSize = 24.f;

struct Icon {
    sf::Uint8 r, g, b;
    const char* file;
};
const Icon icons[] = {
    {0, 0, 128, "Textures/bluestar.png"},        {255, 0, 0, "Textures/redgear.png"},
    {255, 140, 0, "Textures/yellowsquare.png"},  {148, 0, 211, "Textures/purplespade.png"},
    {50, 205, 50, "Textures/greentriangle.png"},
};
} // namespace

EffectsManager* EffectsManager::getInstance() {
    // Created on the first call and never deleted.
    static EffectsManager* instance = new EffectsManager();
    return instance;
}

void EffectsManager::init() {
    // rand() % 300 + 200 lies in 200 to 499, which gives 2.00 to 4.99 pixels per frame.
    launchSpeed = static_cast<float>(std::rand() % 300 + 200) / 100.f;
    bounceRising = true;
    suppressBounce = false;
    SoundManager* sounds = SoundManager::getInstance();
    blastSound.setBuffer(*sounds->getSound("blast"));
    for (sf::Sound& charge : chargeSounds) charge.setBuffer(*sounds->getSound("charge"));
}

std::string EffectsManager::iconFile(sf::Color colour) {
    // Alpha is ignored, so a blinking cell still finds its icon.
    for (const Icon& icon : icons)
        if (icon.r == colour.r && icon.g == colour.g && icon.b == colour.b) return icon.file;
    return "";
}

sf::Time EffectsManager::now() const { return timeSource ? timeSource() : runClock.getElapsedTime(); }

void EffectsManager::giveIcon(sf::Sprite& sprite, sf::Color colour) const {
    const std::string file = iconFile(colour);
    if (file.empty()) return;
    sprite.setTexture(*TextureManager::getInstance()->getTexture(file), false);
    // With 32-pixel blocks the scale is 32 / 24, about 1.33.
    const float scale = static_cast<float>(blockSize) / iconSize;
    sprite.setScale(scale, scale);
}

void EffectsManager::swap(const sf::RectangleShape& first, const sf::RectangleShape& second) {
    // A swap during a running slide takes it over: the old icons are gone and
    // the new pair starts sliding from rest.
    if (!swapSprites.empty()) {
        swapSprites.clear();
        swapDone = false;
        swapStart = now();
    }
    swapSprites.emplace_back();
    swapSprites.back().setPosition(first.getPosition());
    swapSprites.emplace_back();
    swapSprites.back().setPosition(second.getPosition());
    giveIcon(swapSprites[0], first.getFillColor());
    giveIcon(swapSprites[1], second.getFillColor());
    swapFrom = sf::Vector2i(static_cast<int>(first.getPosition().x), static_cast<int>(first.getPosition().y));
    swapTo = sf::Vector2i(static_cast<int>(second.getPosition().x), static_cast<int>(second.getPosition().y));
}

void EffectsManager::clearBounce() {
    bounceSprites.clear();
    bounceColours.clear();
    bounceRising = true;
}

void EffectsManager::bounce(const sf::RectangleShape& cell) {
    // Colours and icons are paired by index; assignBounceIcons gives the textures later.
    bounceColours.push_back(cell.getFillColor());
    BounceIcon icon{sf::Sprite(), bounceHeight};
    icon.sprite.setPosition(cell.getPosition());
    bounceSprites.push_back(icon);
}

void EffectsManager::assignBounceIcons() {
    for (std::size_t i = 0; i < bounceSprites.size() && i < bounceColours.size(); ++i)
        giveIcon(bounceSprites[i].sprite, bounceColours[i]);
}

void EffectsManager::startClear() {
    // Uses the first of the three charge sounds that is not already playing; when all three are
    // busy, no charge plays.
    for (sf::Sound& charge : chargeSounds) {
        if (charge.getStatus() != sf::SoundSource::Playing) {
            charge.play();
            break;
        }
    }
    const sf::Time start = now();
    for (std::size_t i = 0; i < pendingClear.size(); ++i)
        clearCells.push_back(BurstCell{pendingClear[i], static_cast<int>(i), -launchSpeed, start, sf::Time::Zero});
    pendingClear.clear();
}

void EffectsManager::runFrame() {
    const sf::Time present = now();
    swapElapsed = present - swapStart;
    for (BurstCell& burst : clearCells) burst.age = present - burst.start;

    sf::RenderWindow& window = WindowManager::getInstance()->window;
    moveSwap();
    moveBurst();
    // Hopping icons are drawn first, so the slide and burst appear over them.
    moveAndDrawBounce(window);
    drawSwapAndBurst(window);
}

void EffectsManager::moveSwap() {
    // This also runs on each idle frame and resets swapDone, so the next slide can move.
    if (swapElapsed >= slideLength || swapSprites.empty()) {
        swapStart = now();
        swapSprites.clear();
        swapDone = false;
        return;
    }
    if (swapDone) return;

    // The step grows with the slide's age, so the icons accelerate; the first
    // icon arrives before the second sets off.
    const float step = swapElapsed.asSeconds() * static_cast<float>(blockSize);
    sf::Sprite& leaving = swapSprites[0];
    sf::Sprite& returning = swapSprites[1];
    const float x1 = static_cast<float>(swapFrom.x), y1 = static_cast<float>(swapFrom.y);
    const float x2 = static_cast<float>(swapTo.x), y2 = static_cast<float>(swapTo.y);

    // Only a purely vertical or horizontal pair moves; a diagonal or identical pair stays where it
    // was placed.
    if (swapFrom.x == swapTo.x && swapFrom.y != swapTo.y) {
        const float direction = y1 > y2 ? -1.f : 1.f;
        const float leavingY = leaving.getPosition().y;
        // The leaving icon is clamped onto the target, so this test turns false exactly on
        // arrival.
        if ((y2 - leavingY) * direction > 0.f) {
            const float y = direction < 0.f ? std::max(leavingY - step, y2) : std::min(leavingY + step, y2);
            leaving.setPosition(x1, y);
            return;
        }
        const float y = returning.getPosition().y - direction * step;
        returning.setPosition(x1, y);
        // Once the returning icon reaches or passes the first cell, it is snapped onto it and the
        // slide is marked done.
        if ((y1 - y) * direction >= 0.f) {
            returning.setPosition(x2, y1);
            swapDone = true;
        }
    } else if (swapFrom.y == swapTo.y && swapFrom.x != swapTo.x) {
        const float direction = x1 > x2 ? -1.f : 1.f;
        const float leavingX = leaving.getPosition().x;
        if ((x2 - leavingX) * direction > 0.f) {
            const float x = direction < 0.f ? std::max(leavingX - step, x2) : std::min(leavingX + step, x2);
            leaving.setPosition(x, y1);
            return;
        }
        const float x = returning.getPosition().x - direction * step;
        returning.setPosition(x, y1);
        if ((x1 - x) * direction >= 0.f) {
            returning.setPosition(x1, y2);
            swapDone = true;
        }
    }
}

void EffectsManager::moveBurst() {
    for (BurstCell& burst : clearCells) {
        sf::Color fill = burst.cell.getFillColor();
        if (burst.age > blinkLength) {
            // Speed starts negative, so a cell launched at -3 rises for about six frames before
            // gravity turns it downwards.
            burst.speed += gravity;
            burst.cell.move(burst.order % 2 == 0 ? sidewaysSpeed : -sidewaysSpeed, burst.speed);
            // Full opacity is restored once the blink is over.
            fill.a = 255;
        } else {
            // Wraps through zero on purpose: the blink quickens as the cell ages.
            const float faded = static_cast<float>(fill.a) - burst.age.asSeconds() * static_cast<float>(blockSize);
            // The fade compounds, because each frame subtracts from the alpha that the last frame
            // stored; alpha 10 minus 24 gives -14, which wraps to 242.
            fill.a = static_cast<sf::Uint8>(static_cast<int>(faded));
            const int ms = burst.age.asMilliseconds();
            if (ms >= blastFromMs && ms <= blastToMs) {
                shakeView();
                blastSound.play();
            }
        }
        burst.cell.setFillColor(fill);
    }
}

void EffectsManager::moveAndDrawBounce(sf::RenderTarget& target) {
    if (bounceSprites.empty() || suppressBounce) return;
    for (BounceIcon& icon : bounceSprites) {
        if (bounceRising) {
            icon.sprite.move(0.f, static_cast<float>(-icon.step));
            --icon.step;
        } else {
            ++icon.step;
            icon.sprite.move(0.f, static_cast<float>(icon.step));
        }
        target.draw(icon.sprite);
    }
    // The front icon alone decides when the direction flips, and icons added later may be out of
    // step with it.
    if (bounceSprites.front().step == 0)
        bounceRising = false;
    else if (bounceSprites.front().step == bounceHeight)
        bounceRising = true;
}

void EffectsManager::drawSwapAndBurst(sf::RenderTarget& target) {
    if (!swapSprites.empty()) {
        target.draw(swapSprites[0]);
        target.draw(swapSprites[1]);
    }
    const float bottom = static_cast<float>(target.getSize().y);
    for (auto it = clearCells.begin(); it != clearCells.end();) {
        if (it->cell.getPosition().y > bottom) {
            // A burst cell is removed once its position passes the bottom of the target.
            it = clearCells.erase(it);
            continue;
        }
        target.draw(it->cell);
        ++it;
    }
}

void EffectsManager::shakeView() { ScreenManager::getInstance()->shakeTime = sf::seconds(0.5f); }
