/*
 * Tests what the base Screen gives every page: Tab order, clearing focus on a click, the close
 * button, resetting widgets, descriptions under the pointer and the dimmed overlay.
 * ThreeButtonScreen registers three buttons as elements and selectables, and a text field and a
 * description box as elements only, then adds description entries. The fixture scripts held input
 * and clears the screen manager before and after each test. tab() runs one screen update with Tab
 * pressed and a Shift key optionally held. focus() names the selected buttons, so a whole sequence
 * can be compared as one string.
 */
#include "core/HeldInput.h"
#include "core/InputManager.h"
#include "core/Screen.h"
#include "core/ScreenId.h"
#include "core/ScreenManager.h"
#include "core/WindowManager.h"
#include "support/TestWindow.h"
#include "ui/Button.h"
#include "ui/TextInput.h"

#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {
class ThreeButtonScreen : public Screen {
public:
    ThreeButtonScreen() {
        for (Button* button : {&first, &second, &third}) {
            elements.push_back(button);
            selectables.push_back(button);
        }
        // The field is not a selectable, so the Tab order covers only the three buttons.
        elements.push_back(&field);
        elements.push_back(&description);
        // The entry with no widget gives the text for a pointer over no described widget; the
        // later no-widget entry is expected not to replace it.
        addDescription(description, nullptr, "Nothing here.");
        addDescription(description, &first, "The first button.");
        addDescription(description, &field, "A field.");
        addDescription(description, nullptr, "Not stored: the entry exists.");
    }
    // The second button is passed but has no entry, and closeButton comes from the base Screen.
    void describe() { showDescription(description, {&first, &second, &field, closeButton}); }

    Button first{HomeScreenId, "First", 0.f, -100.f, 150.f, 50.f};
    Button second{HomeScreenId, "Second", 0.f, 0.f, 150.f, 50.f};
    Button third{HomeScreenId, "Third", 0.f, 100.f, 150.f, 50.f};
    TextInput field{-100.f, 200.f, 200.f, 40.f, false};
    TextBox description{1, false, true, "Nothing here.", 0.f, -250.f, 300.f};
};

// Pages read the window size when they are built, so it must exist first.
struct WindowFirst {
    WindowFirst() { ensureWindow(); }
};

class PageWidgets : public ::testing::Test, private WindowFirst {
protected:
    void SetUp() override {
        ensureWindow();
        HeldInput::useScript();
        input->reset();
        ScreenManager::getInstance()->stack.clear();
        ScreenManager::getInstance()->screens.clear();
    }
    void TearDown() override {
        ScreenManager::getInstance()->stack.clear();
        ScreenManager::getInstance()->screens.clear();
        HeldInput::useDevices();
    }
    void tab(bool leftShift = false, sf::Keyboard::Key shiftKey = sf::Keyboard::LShift) {
        // Clearing the last frame's flags here and releasing the keys afterwards keeps each call
        // to one frame, with no modifier carried into the next.
        input->reset();
        HeldInput::setKey(shiftKey, leftShift);
        input->tab = true;
        screen.update();
        HeldInput::releaseAllKeys();
    }
    std::string focus() const {
        std::string names;
        if (screen.first.selected) names += "first";
        if (screen.second.selected) names += "second";
        if (screen.third.selected) names += "third";
        // Two selected buttons would show as joined names, so a double selection fails the
        // comparison.
        return names.empty() ? "none" : names;
    }
    static sf::Vector2i centreOf(const sf::RectangleShape& shape) {
        const sf::FloatRect bounds = shape.getGlobalBounds();
        // The centre is truncated to whole pixels for setMouse.
        return {static_cast<int>(bounds.left + bounds.width / 2.f), static_cast<int>(bounds.top + bounds.height / 2.f)};
    }

    InputManager* input = InputManager::getInstance();
    ThreeButtonScreen screen;
};
} // namespace

TEST_F(PageWidgets, TabMovesFocusWithoutWrappingAndLeftShiftGoesBack) {
    std::string order;
    // Forward Tab does not wrap: after the third button focus goes to none, and the next Tab
    // starts again at the first.
    for (int i = 0; i < 5; ++i) {
        tab();
        order += focus() + " ";
    }
    EXPECT_EQ(order, "first second third none first ");

    screen.deselectAll();
    tab(true);
    EXPECT_EQ(focus(), "third") << "Shift+Tab from nothing selects the last";
    tab(true);
    EXPECT_EQ(focus(), "second");
    tab(true);
    tab(true);
    EXPECT_EQ(focus(), "none");

    // Only the left Shift reverses, so with the right one held, Tab goes forward from none to the
    // first button.
    tab(true, sf::Keyboard::RShift);
    EXPECT_EQ(focus(), "first") << "the right Shift key does not reverse";
}

TEST_F(PageWidgets, AClickAnywhereClearsFocusAndPressesNothingOutside) {
    screen.second.selected = true;
    // The point lies outside all three buttons, so the click only clears focus.
    HeldInput::setMouse({5, 900});
    input->mouseClicked = true;
    screen.update();
    EXPECT_EQ(focus(), "none");
    EXPECT_FALSE(screen.first.pressed || screen.second.pressed || screen.third.pressed);
}

TEST_F(PageWidgets, CloseButtonSitsTopRightAndOpensTheOfflineQuitPage) {
    WindowManager* w = WindowManager::getInstance();
    const sf::FloatRect bounds = screen.closeButton->shape.getGlobalBounds();
    EXPECT_NEAR(bounds.width, 30.f * w->scale, 0.01f);
    const float right = static_cast<float>(w->window.getSize().x) - (bounds.left + bounds.width);
    EXPECT_GT(right, 0.f);
    EXPECT_LT(right, 20.f * w->scale);
    EXPECT_GT(bounds.top, 0.f);
    EXPECT_LT(bounds.top, 20.f * w->scale);
    EXPECT_EQ(screen.closeButton->targetScreen, CloseScreenId);
    EXPECT_EQ(screen.closeButton->label.getString(), "X");

    Screen quitPage;
    // The close button targets CloseScreenId, yet the page it opens here is the one registered
    // under OfflineCloseScreenId.
    ScreenManager::getInstance()->screens[OfflineCloseScreenId] = &quitPage;
    HeldInput::setMouse(centreOf(screen.closeButton->shape));
    screen.update();
    EXPECT_EQ(screen.closeButton->shape.getFillColor(), w->mediumColor) << "hovered close button";

    input->mouseClicked = true;
    screen.update();
    EXPECT_TRUE(screen.closeButton->pressed);
    // The press is set on the frame of the click. The switch happens on the following update,
    // which also clears the press.
    input->reset();
    screen.update();
    ASSERT_EQ(ScreenManager::getInstance()->currentScreen(), &quitPage);
    EXPECT_EQ(quitPage.state, FadingIn);
    EXPECT_FALSE(screen.closeButton->pressed);

    // The close button never fades with its page.
    screen.state = FadingIn;
    screen.draw();
    EXPECT_EQ(screen.closeButton->fadeAlpha, 255);
    EXPECT_EQ(screen.first.fadeAlpha, 10);
}

TEST_F(PageWidgets, ResetAndDeselectReturnWidgetsToTheirResting) {
    WindowManager* w = WindowManager::getInstance();
    screen.first.selected = true;
    screen.field.selected = true;
    input->typedText = "abc";
    screen.update();
    input->reset();
    // The A key with left Control held is the select-all chord; it gives the field a full
    // selection for the reset to clear.
    input->keyA = true;
    HeldInput::setKey(sf::Keyboard::LControl, true);
    screen.update();
    ASSERT_TRUE(screen.field.allSelected);
    screen.first.pressed = true;

    screen.deselectAll();
    screen.resetElements();
    EXPECT_FALSE(screen.first.selected);
    EXPECT_EQ(screen.first.highlightState, FadingOut);
    EXPECT_FALSE(screen.first.pressed);
    EXPECT_EQ(screen.first.shape.getFillColor(), w->darkColor);
    EXPECT_EQ(screen.first.label.getFillColor(), w->lightColor);
    EXPECT_TRUE(screen.field.text.getString().isEmpty());
    EXPECT_TRUE(screen.field.displayText.getString().isEmpty());
    EXPECT_EQ(screen.field.caret.index, -1);
    EXPECT_FALSE(screen.field.allSelected);
}

TEST_F(PageWidgets, DescriptionFollowsThePointerInTheGivenOrder) {
    const struct {
        sf::Vector2i pointer;
        const char* expected;
    } cases[] = {
        {centreOf(screen.first.shape), "The first button."},
        {centreOf(screen.second.shape), "Nothing here."}, // tested but not described: keeps the no-widget entry
        {centreOf(screen.field.box), "A field."},
        {{3, 1000}, "Nothing here."},
    };
    // Each case moves the pointer and asks for a description once; a pointer outside everything
    // falls back to the no-widget entry.
    for (const auto& c : cases) {
        HeldInput::setMouse(c.pointer);
        screen.describe();
        EXPECT_EQ(screen.description.text.getString(), c.expected);
    }
    // Keyboard focus does not choose the description.
    screen.first.selected = true;
    screen.describe();
    EXPECT_EQ(screen.description.text.getString(), "Nothing here.");
}

TEST_F(PageWidgets, DimmedOverlayVeilsThePageBelowAsItFades) {
    class Overlay : public Screen {
    public:
        void draw() override { drawDimmedOverlay(); }
    };
    WindowManager* w = WindowManager::getInstance();
    sf::RenderWindow& window = w->window;
    // The default view fixes pixel coordinates, so a moved view cannot shift the sample point.
    window.setView(window.getDefaultView());
    Overlay overlay;
    sf::Texture capture;
    ASSERT_TRUE(capture.create(window.getSize().x, window.getSize().y));
    // Black at fadeAlpha / 1.25 over the light clear colour.
    for (int alpha : {255, 100}) {
        overlay.fadeAlpha = alpha;
        overlay.state = Shown;
        window.clear(w->lightColor);
        overlay.draw();
        // Copying the window into the texture is how its pixels are read back.
        capture.update(window);
        const sf::Color veiled = capture.copyToImage().getPixel(100, 500);
        // For alpha 255 the veil is 204, leaving 51/255 of each channel; for alpha 100 it is 80,
        // leaving 175/255. A margin of 2 allows for rounding.
        const int veil = static_cast<int>(alpha / 1.25f);
        EXPECT_NEAR(veiled.b, 255 * (255 - veil) / 255, 2) << "alpha " << alpha;
        EXPECT_NEAR(veiled.r, w->lightColor.r * (255 - veil) / 255, 2) << "alpha " << alpha;
    }
}
