/*
 * Tests the matchmaking card opened from the home page's multiplayer button. step takes two
 * durations. The first drives the dots after "Looking for game", which change once for each step
 * longer than one second. onGameFound switches the text, hides the back button and stops the dots,
 * and onEnter restarts the search each time the card is opened. Tests call these methods directly
 * instead of waiting for real time or a server.
 */
#include "online/QueueScreen.h"
#include "core/ScreenId.h"
#include "core/ScreenManager.h"
#include "menus/HomeScreen.h"
#include "support/PageDriver.h"
#include "ui/Button.h"
#include "ui/TextBox.h"

#include <SFML/System/Time.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {
class QueuePageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pages::start();
        ScreenManager::getInstance()->switchTo(HomeScreenId);
        pages::settle();
        pages::click(pages::page<HomeScreen>(HomeScreenId)->multiplayerButton);
        pages::settle();
        queue = pages::page<QueueScreen>(QueueScreenId);
        ASSERT_EQ(pages::top(), queue);
    }

    std::string status() const { return pages::plain(queue->status->text.getString()); }

    QueueScreen* queue = nullptr;
};

// Just over one second, because a step of exactly one second does not move the dots.
const sf::Time justOverASecond = sf::seconds(1.01f);
} // namespace

TEST_F(QueuePageTest, TheDotsGrowAndShrinkOneStepASecond) {
    // Enter afresh, so frames spent settling cannot have stepped the dots already.
    queue->onEnter();
    EXPECT_EQ(status(), "Looking for game");
    // A second on the clock is not yet enough.
    queue->step(sf::seconds(1.0f), sf::Time::Zero);
    EXPECT_EQ(status(), "Looking for game");

    // The dots rise from none to three and fall back, so the pattern repeats every six steps.
    const std::string expected[] = {"Looking for game.",  "Looking for game..", "Looking for game...",
                                    "Looking for game..", "Looking for game.",  "Looking for game",
                                    "Looking for game.",  "Looking for game.."};
    for (const std::string& dots : expected) {
        queue->step(justOverASecond, sf::Time::Zero);
        EXPECT_EQ(status(), dots);
    }
}

TEST_F(QueuePageTest, EnteringAgainRestartsTheSearch) {
    queue->step(justOverASecond, sf::Time::Zero);
    queue->onGameFound();
    pages::pressEscape();
    pages::settle();
    ASSERT_EQ(pages::top(), pages::page(HomeScreenId));

    // Checked without settling: opening the card resets the status, the found flag and the back
    // button's visibility at once.
    pages::click(pages::page<HomeScreen>(HomeScreenId)->multiplayerButton);
    EXPECT_EQ(status(), "Looking for game");
    EXPECT_FALSE(queue->gameFound);
    EXPECT_TRUE(queue->backButton->visible);
    queue->step(justOverASecond, sf::Time::Zero);
    EXPECT_EQ(status(), "Looking for game.");
}

TEST_F(QueuePageTest, AFoundGameHidesBackAndStopsTheDots) {
    queue->backButton->selected = true;
    // Selecting back first shows that onGameFound also clears the selection, not just the
    // visibility.
    queue->onGameFound();
    EXPECT_EQ(status(), "Game found!");
    EXPECT_FALSE(queue->backButton->visible);
    EXPECT_FALSE(queue->backButton->selected);
    // Neither the first argument nor the second one brings the dots back.
    queue->step(justOverASecond, sf::seconds(1.f));
    EXPECT_EQ(status(), "Game found!");
    // Return cannot reach the hidden button.
    pages::pressEnter();
    EXPECT_EQ(pages::top(), queue);
}

TEST_F(QueuePageTest, WithoutAVersusPageTheHandOverWaitsInPlace) {
    if (ScreenManager::getInstance()->screens.count(MultiplayerScreenId) != 0)
        GTEST_SKIP() << "the versus page exists";
    queue->onGameFound();
    // The second duration goes just past three seconds. With no page registered under
    // MultiplayerScreenId, the card must stay on top.
    queue->step(sf::Time::Zero, sf::seconds(3.01f));
    pages::frames(30);
    EXPECT_EQ(pages::top(), queue);
    EXPECT_EQ(status(), "Game found!");
}

TEST_F(QueuePageTest, BackClosesTheCard) {
    pages::click(queue->backButton);
    pages::settle();
    EXPECT_EQ(pages::top(), pages::page(HomeScreenId));
    EXPECT_EQ(pages::depth(), 1u);
}
