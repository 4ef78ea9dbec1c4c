/*
 * Owns the frame loop. init brings up the window before the singletons that read its size, and
 * each frame runs update (cursor, network, input, background, pages) and then the static draw
 * (clear, background, pages, effects, display). startLoading hands the window's drawing context to
 * a second thread that keeps drawing while the main thread blocks. stopLoading joins that thread
 * and takes the context back, so the two must be called in pairs.
 */
#include "core/Game.h"

#include "core/BackgroundAnimation.h"
#include "core/HeldInput.h"
#include "core/InputManager.h"
#include "core/ScreenManager.h"
#include "core/WindowManager.h"
#include "media/EffectsManager.h"
#include "net/ClientManager.h"

Game* Game::getInstance() {
    static Game* instance = new Game();
    return instance;
}

void Game::init() {
    WindowManager::getInstance()->init();
    ScreenManager::getInstance()->init();
    InputManager::getInstance()->reset();
    BackgroundAnimation::getInstance()->init();
    EffectsManager::getInstance()->init();
    // Restarted last so the first idle step does not count the start-up time.
    idleClock.restart();
    lastMousePosition = HeldInput::desktopMousePosition();
}

void Game::run() {
    // A busy spin rather than a sleep, so a frame starts right at the 17 ms mark.
    while (running) {
        if (frameDue(frameClock.getElapsedTime().asMilliseconds())) {
            frameClock.restart();
            update();
            draw();
        }
    }
}

void Game::update() {
    // Restarting returns the time since the previous frame, so idle time grows frame by frame.
    stepCursor(idleClock.restart().asSeconds(), HeldInput::desktopMousePosition());
    ClientManager::getInstance()->update();
    InputManager::getInstance()->update();
    BackgroundAnimation::getInstance()->update();
    ScreenManager::getInstance()->update();
}

void Game::draw() {
    WindowManager* windowManager = WindowManager::getInstance();
    windowManager->window.clear(windowManager->lightColor);
    BackgroundAnimation::getInstance()->draw();
    ScreenManager::getInstance()->draw();
    EffectsManager::getInstance()->runFrame();
    windowManager->window.display();
}

void Game::stepCursor(float elapsedSeconds, sf::Vector2i desktopMouse) {
    idleSeconds += elapsedSeconds;
    if (desktopMouse != lastMousePosition) {
        setCursorVisible(true);
        idleSeconds = 0.f;
    }
    // The limit is strict: exactly 3.0 idle seconds still shows the cursor. Once hidden, it is
    // hidden again on every idle frame until the mouse moves.
    if (idleSeconds > 3.0f) setCursorVisible(false);
    lastMousePosition = desktopMouse;
}

void Game::setCursorVisible(bool visible) {
    cursorVisible = visible;
    WindowManager::getInstance()->window.setMouseCursorVisible(visible);
}

void Game::startLoading() {
    loading = true;
    // The window's context can be active on only one thread at a time, so the main thread releases
    // it before the loading thread activates it.
    WindowManager::getInstance()->window.setActive(false);
    loadingThread = std::thread(&Game::loadingLoop, this);
}

void Game::loadingLoop() {
    sf::RenderWindow& window = WindowManager::getInstance()->window;
    window.setActive(true);
    while (loading) {
        // With a whole-millisecond count this keeps the same 17 ms pace as frameDue.
        if (loadingFrameDue(frameClock.getElapsedTime().asMilliseconds())) {
            frameClock.restart();
            // Pages stay frozen: only the background moves while the main thread waits.
            BackgroundAnimation::getInstance()->update();
            draw();
        }
    }
    window.setActive(false);
}

void Game::stopLoading() {
    // The loop checks this flag on each pass; join waits for it to release the window before the
    // main thread activates it again.
    loading = false;
    if (loadingThread.joinable()) loadingThread.join();
    WindowManager::getInstance()->window.setActive(true);
}

void Game::quit() { running = false; }
