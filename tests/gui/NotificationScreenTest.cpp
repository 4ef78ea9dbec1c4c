/*
 * Checks the notification page that is pushed over another page with a message. The first test
 * wraps a long message, joins the laid-out lines back together and measures each one to prove no
 * line passes the wrap width. It also checks that the frame is as wide as the wrap width plus
 * margins and is rebuilt for each new message. The second test checks that Return waits for a
 * button Tab has selected, while Escape always pops the notice back to the login page.
 */
#include "menus/NotificationScreen.h"
#include "core/ScreenId.h"
#include "core/ScreenManager.h"
#include "core/WindowManager.h"
#include "menus/LoginScreen.h"
#include "support/PageDriver.h"
#include "ui/Button.h"
#include "ui/TextBox.h"

#include <SFML/Graphics/Text.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {
const std::string refusedLogin = "Bad input credentials. The username password combination may be wrong, the "
                                 "account may already be logged "
                                 "in, or you are not connected to the server, check the IP.txt.";

class NotificationPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pages::start();
        notification = pages::page<NotificationScreen>(NotificationScreenId);
    }

    void notify(const std::string& message) {
        // The message travels with the push. Settling lets the page show it before the
        // top-of-stack check.
        ScreenManager::getInstance()->pushScreen(NotificationScreenId, message);
        pages::settle();
        ASSERT_EQ(pages::top(), notification);
    }

    NotificationScreen* notification = nullptr;
};
} // namespace

TEST_F(NotificationPageTest, ALongMessageIsWrappedTo300UnitsAndFramedAfresh) {
    WindowManager* w = WindowManager::getInstance();
    // The wrap width scales with the window; at scale 2 it is 600 units.
    const float wrapWidth = 300.f * w->scale;
    notify(refusedLogin);
    TextBox* box = notification->message;

    const std::string laidOut = pages::plain(box->text.getString());
    std::string joined;
    std::istringstream lines(laidOut);
    int lineCount = 0;
    for (std::string line; std::getline(lines, line); ++lineCount) {
        // A line may end with its space just past the edge; without it, it fits.
        std::string trimmed = line.substr(0, line.find_last_not_of(' ') + 1);
        // Each line is measured with the window's text font at the small text size, with its
        // trailing spaces removed first.
        sf::Text visible(sf::String::fromUtf8(trimmed.begin(), trimmed.end()), w->textFont,
                         static_cast<unsigned>(w->smallTextSize));
        EXPECT_LE(visible.getLocalBounds().width, wrapWidth) << line;
        joined += line;
    }
    // At least three lines shows that the long message really was wrapped.
    EXPECT_GE(lineCount, 3);
    // The lines are joined with no separator, so equality proves that wrapping only inserted line
    // breaks and kept every character, the spaces included.
    EXPECT_EQ(joined, refusedLogin);

    // The frame is always the full wrap width plus its margins, and encloses every line.
    const sf::Vector2f longFrame = box->border.getSize();
    // At scale 1 this is 300 + 20 = 320, whatever the message length.
    EXPECT_FLOAT_EQ(longFrame.x, wrapWidth + 20.f * w->scale);
    EXPECT_GT(longFrame.y, box->text.getLocalBounds().height);

    pages::pressEscape();
    pages::settle();
    notify("The passwords do not match.");
    EXPECT_EQ(pages::plain(box->text.getString()), "The passwords do not match.");
    // Rebuilt around the one short line, not kept from the long message.
    EXPECT_FLOAT_EQ(box->border.getSize().x, longFrame.x);
    EXPECT_GT(box->border.getSize().y, box->text.getLocalBounds().height);
    // Under half the long frame's height shows that the frame was rebuilt for the one-line message
    // and not kept.
    EXPECT_LT(box->border.getSize().y, longFrame.y / 2.f);
}

TEST_F(NotificationPageTest, ReturnWaitsForTabButEscapeAlwaysDismisses) {
    notify("The passwords do not match.");
    // Return with nothing focused leaves the notice up through thirty frames. After a Tab, Return
    // dismisses it.
    pages::pressEnter();
    pages::frames(30);
    EXPECT_EQ(pages::top(), notification);
    pages::pressTab();
    pages::pressEnter();
    pages::settle();
    EXPECT_EQ(pages::top(), pages::page(LoginScreenId));

    notify("The passwords do not match.");
    pages::pressEscape();
    pages::settle();
    EXPECT_EQ(pages::top(), pages::page(LoginScreenId));
    EXPECT_EQ(pages::depth(), 1u);
}
