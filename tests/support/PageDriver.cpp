/*
 * Sets up the window and pages once, steps the client, background, pages and drawing in game-loop
 * order, and drives them with scripted input. Each input helper sets a flag or the scripted mouse
 * position and then runs exactly one frame. Every frame ends by resetting input, so a flag acts
 * only in the frame that follows it. settle keeps running frames until every page on the stack
 * reports Shown.
 */
#include "support/PageDriver.h"

#include "core/BackgroundAnimation.h"
#include "core/Game.h"
#include "core/HeldInput.h"
#include "core/InputManager.h"
#include "core/Screen.h"
#include "core/ScreenId.h"
#include "core/ScreenManager.h"
#include "menus/NotificationScreen.h"
#include "net/ClientManager.h"
#include "support/TestWindow.h"
#include "ui/Button.h"
#include "ui/TextBox.h"
#include "ui/TextInput.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pages {
namespace {
InputManager* input() {
    return InputManager::getInstance();
}

// A page still fading in or out keeps settle looping; an empty stack counts as at rest.
bool allShown() {
    for (Screen* screen : ScreenManager::getInstance()->stack)
        if (screen->state != Shown) return false;
    return true;
}

// A widget that is neither a Button nor a TextInput leaves the rectangle empty, which gives (0,0),
// the parked pixel. Example: a button at left 100, top 40, 200 wide and 50 high gives (200, 65).
sf::Vector2i centreOf(const UIElement* widget) {
    sf::FloatRect area;
    if (auto* button = dynamic_cast<const Button*>(widget))
        area = button->shape.getGlobalBounds();
    else if (auto* field = dynamic_cast<const TextInput*>(widget))
        area = field->box.getGlobalBounds();
    return {static_cast<int>(area.left + area.width / 2.f), static_cast<int>(area.top + area.height / 2.f)};
}
} // namespace

void start() {
    // Because this is static, pages are built only on the first start in a process; later starts
    // reuse them and switch back to the login page.
    static bool built = false;
    ensureWindow();
    HeldInput::useScript();
    parkMouse();
    // Clears any flags a previous test left set before the first frame runs.
    input()->reset();
    ClientManager* client = ClientManager::getInstance();
    if (client->connected) client->disconnect();
    if (!built) {
        ScreenManager::getInstance()->init();
        BackgroundAnimation::getInstance()->init();
        built = true;
    } else {
        ScreenManager::getInstance()->switchTo(LoginScreenId);
    }
    Game::getInstance()->running = true;
    settle();
}

void frame() {
    ClientManager::getInstance()->update();
    BackgroundAnimation::getInstance()->update();
    ScreenManager::getInstance()->update();
    Game::draw();
    // Resetting after the draw limits a flag set by a test to this one frame.
    input()->reset();
}

void frames(int count) {
    for (int i = 0; i < count; ++i)
        frame();
}

void settle() {
    // A fade takes 26 frames; a switch under an overlay can take two of them.
    for (int i = 0; i < 200 && !allShown(); ++i)
        frame();
    ASSERT_TRUE(allShown()) << "the pages never came to rest";
}

Screen* top() {
    return ScreenManager::getInstance()->currentScreen();
}
Screen* page(int id) {
    return ScreenManager::getInstance()->screens.at(id);
}
std::size_t depth() {
    return ScreenManager::getInstance()->stack.size();
}

void click(const UIElement* widget) {
    HeldInput::setMouse(centreOf(widget));
    input()->mouseClicked = true;
    frame();
    parkMouse();
}

void pressEnter() {
    input()->enter = true;
    frame();
}

void pressEscape() {
    input()->escape = true;
    frame();
}

void pressTab() {
    input()->tab = true;
    frame();
}

void type(TextInput* field, const std::string& text) {
    // Focus by clicking the field, then type in the next frame.
    click(field);
    input()->typedText = sf::String::fromUtf8(text.begin(), text.end());
    frame();
}

void hover(const UIElement* widget) {
    HeldInput::setMouse(centreOf(widget));
}

// The top-left pixel lies outside every widget of every page.
void parkMouse() {
    HeldInput::setMouse({0, 0});
}

std::string contents(const TextInput* field) {
    return plain(field->text.getString());
}

std::string plain(const sf::String& string) {
    const auto bytes = string.toUtf8();
    return std::string(bytes.begin(), bytes.end());
}

std::string unwrapped(const sf::String& string) {
    std::string text = plain(string);
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
}

std::string notification() {
    auto* shown = dynamic_cast<NotificationScreen*>(top());
    // Returns a marker text instead of failing, so a failed comparison shows that no notification
    // was on top.
    return shown ? unwrapped(shown->message->text.getString()) : "(no notification on top)";
}

} // namespace pages
