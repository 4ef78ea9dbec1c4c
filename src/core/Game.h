#pragma once

#include <SFML/System/Clock.hpp>
#include <SFML/System/Vector2.hpp>

#include <atomic>
#include <thread>

// The application: start-up order, the fixed-pace frame loop, the idle mouse
// cursor, and the loading thread that keeps the window alive while the main
// thread waits for the server.
class Game {
public:
    static Game* getInstance();

    void init();
    // Runs frames until running is cleared.
    void run();
    void update();
    static void draw();

    // Called in pairs around a blocking wait; stopLoading returns once the
    // loading thread has ended and the main thread owns the window again.
    void startLoading();
    void stopLoading();
    void loadingLoop();

    // Ends the loop after the current frame.
    void quit();

    // A frame runs once more than 16 whole milliseconds have passed.
    static bool frameDue(int elapsedMilliseconds) { return elapsedMilliseconds > 16; }
    static bool loadingFrameDue(int elapsedMilliseconds) {
        return static_cast<float>(elapsedMilliseconds) > 16.67f;
    }
    // Shows the cursor on movement and hides it after more than 3 idle seconds.
    void stepCursor(float elapsedSeconds, sf::Vector2i desktopMouse);

    std::thread loadingThread;
    std::atomic<bool> loading{false};
    bool running = true;
    sf::Clock idleClock;
    float idleSeconds = 0.f;
    sf::Vector2i lastMousePosition;
    sf::Clock frameClock;
    // The visibility last given to the window, so tests can read it.
    bool cursorVisible = true;

private:
    Game() = default;
    void setCursorVisible(bool visible);
};
