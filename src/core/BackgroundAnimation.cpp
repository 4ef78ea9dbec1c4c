/*
 * Keeps thirty squares falling down the window behind the pages. init scatters them over the full
 * height, update advances one shared fade and moves each square by its own speed, and respawn
 * recycles any square that has dropped out of view. The single fadeAlpha is written into every
 * square's colour each frame, so all squares fade together.
 */
#include "core/BackgroundAnimation.h"

#include "core/WindowManager.h"

#include <cstdlib>

BackgroundAnimation* BackgroundAnimation::getInstance() {
    static BackgroundAnimation* instance = new BackgroundAnimation();
    return instance;
}

void BackgroundAnimation::init() {
    // Fades in only to 229, not the full 255 used elsewhere; from 0 in steps of 10 this takes 23
    // frames.
    fadeTarget = 229;
    fadeAlpha = 0;
    state = FadingIn;
    const int windowHeight = static_cast<int>(WindowManager::getInstance()->window.getSize().y);
    squares.assign(squareCount, FallingSquare());
    for (FallingSquare& square : squares) {
        // Gives the square its size, speed, column and colour; the y it sets is replaced on the
        // next line.
        respawn(square);
        // Spread over the whole height so the first frame shows no row at the top.
        const float side = square.shape.getSize().x;
        square.shape.setPosition(square.shape.getPosition().x, static_cast<float>(std::rand() % windowHeight) - side);
    }
}

void BackgroundAnimation::respawn(FallingSquare& square) {
    WindowManager* w = WindowManager::getInstance();
    // Side runs from 25 to 124 px; the speed below runs from 1.00 to 2.99 px per frame.
    const int side = std::rand() % 100 + 25;
    square.shape.setSize({static_cast<float>(side), static_cast<float>(side)});
    square.speed = static_cast<float>(std::rand() % 200 + 100) / 100.f;
    const int room = static_cast<int>(w->window.getSize().x) - 20 - side;
    // Column runs from 10 to width minus 11 minus side, so the square stays at least 10 px clear
    // of both edges; a window too narrow for that puts it at x = 10.
    const int x = (room > 0 ? std::rand() % room : 0) + 10;
    square.shape.setPosition(static_cast<float>(x), static_cast<float>(-side));
    // A slightly darker shade of the clear colour keeps the effect quiet.
    const float darkening = static_cast<float>(std::rand() % 90 + 5) / 100.f;
    auto shade = [darkening](sf::Uint8 channel) {
        // The darkening takes between 3.2 and 60.16 off each colour channel.
        return static_cast<sf::Uint8>(static_cast<int>(static_cast<float>(channel) - darkening * 64.f));
    };
    const sf::Color light = w->lightColor;
    // A new square takes the current alpha, so it matches the others in the middle of a fade.
    square.shape.setFillColor(
        sf::Color(shade(light.r), shade(light.g), shade(light.b), static_cast<sf::Uint8>(fadeAlpha)));
}

void BackgroundAnimation::update() {
    if (state == FadingIn) {
        fadeAlpha += 10;
        if (fadeAlpha >= fadeTarget) {
            fadeAlpha = fadeTarget;
            state = Shown;
        }
    } else if (state == FadingOut) {
        fadeAlpha -= 10;
        if (fadeAlpha <= 0) {
            fadeAlpha = 0;
            state = Hidden;
        }
    }
    // While hidden, the squares keep their positions and are neither moved nor drawn.
    if (state == Hidden) return;

    const float windowHeight = static_cast<float>(WindowManager::getInstance()->window.getSize().y);
    for (FallingSquare& square : squares) {
        square.shape.move(0.f, square.speed);
        sf::Color color = square.shape.getFillColor();
        color.a = static_cast<sf::Uint8>(fadeAlpha);
        square.shape.setFillColor(color);
        // Recycle only once it is a whole side length below the window, so no
        // square ever vanishes in view.
        if (square.shape.getGlobalBounds().top - square.shape.getSize().y > windowHeight) respawn(square);
    }
}

void BackgroundAnimation::draw() {
    if (state == Hidden) return;
    sf::RenderWindow& window = WindowManager::getInstance()->window;
    for (const FallingSquare& square : squares) window.draw(square.shape);
}
