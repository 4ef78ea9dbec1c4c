#pragma once

#include "core/Screen.h"

#include <SFML/System/Clock.hpp>
#include <SFML/System/Time.hpp>

class Button;
class Section;
class TextBox;

// The matchmaking card over the home page: joins the queue on entry, shows
// the search with a row of dots, and hands over to the versus screen a few
// seconds after the server has found a match.
class QueueScreen : public Screen {
  public:
    QueueScreen();

    void update() override;
    void draw() override;
    void onEnter() override;
    // Called by the network client while this card is on top.
    void onGameFound() override;

    // One frame of the page's own logic, given the time on its two clocks, so
    // tests can run the seconds-long sequences without waiting for them.
    void step(sf::Time sinceDotStep, sf::Time sinceFound);

    static bool dotStepDue(sf::Time sinceDotStep) { return sinceDotStep.asSeconds() > 1.0f; }
    static bool handOverDue(sf::Time sinceFound) { return sinceFound.asSeconds() > 3.0f; }

    Section* panel;
    Section* innerPanel;
    TextBox* title;
    TextBox* status;
    Button* backButton;
    sf::Clock dotsClock;
    int dotCount = 0;
    // +1 while the row of dots grows, -1 while it shrinks.
    int dotStep = 1;
    sf::Clock foundClock;
    bool gameFound = false;

  private:
    void stepDots();
    void handOver();
};
