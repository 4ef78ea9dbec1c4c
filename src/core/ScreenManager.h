#pragma once

#include <SFML/Graphics/View.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Time.hpp>

#include <deque>
#include <map>

class Screen;

// Owns every page, keeps the stack of pages on the window, cross-fades between
// them, lays overlays over the current page, and shakes the view on request.
class ScreenManager {
public:
    static ScreenManager* getInstance();

    // Builds every page and shows the start page.
    void init();
    // Updates exactly one page, the topmost live one, and removes at most one faded-out page.
    void update();
    // Draws the stack from the bottom up, so overlays and leaving pages lie on top.
    void draw();
    // Replaces the pages on the window: they fade out over the new one.
    void switchTo(int id);
    // Lays a page over the current one, which stays drawn but frozen; a
    // non-empty message goes into the pushed page's message box.
    void pushScreen(int id, sf::String message);
    // Ends the program after the current frame.
    void quit();
    // The top page; null before the first page is shown.
    Screen* currentScreen();

    // Front is the bottom of the window, back the top.
    std::deque<Screen*> stack;
    std::map<int, Screen*> screens;
    sf::Clock shakeClock;
    // Remaining view shake; set by the effects to start one.
    sf::Time shakeTime;
    sf::View view;

private:
    ScreenManager() = default;
    void registerScreens();
    void stepViewShake();
    Screen* registered(int id) const;
};
