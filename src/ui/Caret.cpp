/*
 * Builds a 2×20 caret bar scaled to the window and anchored at its left-middle, and flips its
 * visibility each time the blink interval has passed.
 */
#include "ui/Caret.h"

#include "core/WindowManager.h"

#include <cmath>

Caret::Caret() {
    WindowManager* w = WindowManager::getInstance();
    bar.setSize({2.f, 20.f});
    bar.setFillColor(w->darkColor);
    bar.setScale(w->scale, w->scale);
    const sf::FloatRect bounds = bar.getLocalBounds();
    bar.setOrigin(std::floor(bounds.left), std::floor(bounds.top + bounds.height / 2.f));
}

void Caret::stepBlink() {
    if (!blinkDue(blinkClock.getElapsedTime())) return;
    blinkOn = !blinkOn;
    blinkClock.restart();
}
