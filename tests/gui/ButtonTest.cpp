/*
 * Tests ui Button against scripted input. HeldInput::useScript makes the pointer come from
 * setMouse instead of the real device, and TearDown switches back. Each frame resets the
 * InputManager singleton, sets the click or Return flag directly, then calls update or draw. The
 * cases cover layout scaled by the window, activation by click or by Return on a selected button,
 * the highlight fade, and the smaller drawing used during a transition.
 */
#include "core/HeldInput.h"
#include "core/InputManager.h"
#include "core/WindowManager.h"
#include "support/TestWindow.h"
#include "ui/Button.h"

#include <gtest/gtest.h>

namespace {
class ButtonInput : public ::testing::Test {
protected:
    void SetUp() override {
        ensureWindow();
        // Must run before any setMouse. TearDown restores the real devices so later tests are
        // unaffected.
        HeldInput::useScript();
        input->reset();
    }
    void TearDown() override { HeldInput::useDevices(); }
    // One frame of a click at the pointer position, then a quiet frame.
    void clickAt(Button& button, sf::Vector2i pointer) {
        HeldInput::setMouse(pointer);
        // reset clears the previous frame's flags, so update sees only this click.
        input->reset();
        input->mouseClicked = true;
        button.update();
    }

    InputManager* input = InputManager::getInstance();
};
} // namespace

TEST_F(ButtonInput, SizeAndPlaceScaleWithTheWindowHeight) {
    WindowManager* w = WindowManager::getInstance();
    // The expectations treat the arguments after the caption as an offset from the window centre
    // plus a width and height, all in units scaled by w->scale.
    Button button(0, "Home", 0.f, 150.f, 150.f, 50.f);
    const sf::FloatRect bounds = button.shape.getGlobalBounds();
    EXPECT_FLOAT_EQ(bounds.width, 150.f * w->scale);
    EXPECT_FLOAT_EQ(bounds.height, 50.f * w->scale);
    const sf::Vector2u size = w->window.getSize();
    EXPECT_FLOAT_EQ(bounds.left + bounds.width / 2.f, size.x / 2.f);
    EXPECT_FLOAT_EQ(bounds.top + bounds.height / 2.f, size.y / 2.f + 150.f * w->scale);
    // The label is positioned on the shape, so both are centred on the same point.
    EXPECT_EQ(button.label.getPosition(), button.shape.getPosition());

    // Captions sit on one line whether or not they have descenders.
    Button other(0, "Singleplayer", 0.f, 150.f, 150.f, 50.f);
    EXPECT_EQ(button.label.getOrigin().y, other.label.getOrigin().y);
}

TEST_F(ButtonInput, ActivatedByAClickInsideOrByReturnWhileSelected) {
    WindowManager* w = WindowManager::getInstance();
    Button button(0, "Play", 0.f, 0.f, 150.f, 50.f);
    // A button with zero offsets sits at the window centre, so a click here lands inside it.
    const sf::Vector2i centre(static_cast<int>(w->window.getSize().x / 2), static_cast<int>(w->window.getSize().y / 2));

    clickAt(button, centre);
    EXPECT_TRUE(button.pressed);
    EXPECT_TRUE(button.activated());
    EXPECT_EQ(button.shape.getFillColor(), w->lightColor) << "hovered look";
    EXPECT_EQ(button.label.getFillColor(), w->highlightTextColor);
    EXPECT_EQ(button.highlightState, FadingIn);

    // The press counts only in its own frame, wherever the button is released.
    input->reset();
    HeldInput::setMouse({0, 0});
    button.update();
    EXPECT_FALSE(button.pressed);
    EXPECT_EQ(button.shape.getFillColor(), w->darkColor);
    EXPECT_EQ(button.label.getFillColor(), w->textColor);
    EXPECT_EQ(button.highlightState, FadingOut);

    // (0,0) is the window corner, well outside a centred button.
    clickAt(button, {0, 0});
    EXPECT_FALSE(button.activated()) << "a click outside";

    input->reset();
    input->enter = true;
    button.update();
    // Return alone does nothing while the button is not selected; once selected, Return activates
    // it without setting pressed.
    EXPECT_FALSE(button.activated()) << "Return without focus";
    button.selected = true;
    button.update();
    EXPECT_TRUE(button.activated());
    EXPECT_FALSE(button.pressed);
    EXPECT_EQ(button.shape.getFillColor(), w->lightColor) << "a selected button looks hovered";
}

TEST_F(ButtonInput, HighlightFrameTakes26FramesToFadeIn) {
    Button button(0, "Play", 0.f, 0.f, 150.f, 50.f);
    // The button itself is set fully shown, so the draws exercise only the highlight fade.
    button.fadeAlpha = 255;
    button.fadeState = Shown;
    button.highlightState = FadingIn;
    // 25 draws reach 250 and the 26th reaches 255, which fits a step of 10 per draw with a cap at
    // 255.
    for (int frame = 0; frame < 25; ++frame) button.draw();
    EXPECT_EQ(button.highlightAlpha, 250);
    button.draw();
    EXPECT_EQ(button.highlightAlpha, 255);
    EXPECT_EQ(button.highlightState, Shown);
    button.highlightState = FadingOut;
    for (int frame = 0; frame < 26; ++frame) button.draw();
    EXPECT_EQ(button.highlightAlpha, 0);
    EXPECT_EQ(button.highlightState, Hidden);
}

TEST_F(ButtonInput, TransitionDrawsSmallerAndSlidesWithoutMovingTheButton) {
    WindowManager* w = WindowManager::getInstance();
    Button button(0, "Play", 0.f, 0.f, 150.f, 50.f);
    const sf::Vector2f home = button.shape.getPosition();
    // Starting a fade-in from alpha 0 puts the button into its transition look on the first draw.
    button.fadeAlpha = 0;
    button.fadeState = FadingIn;
    button.draw();
    // The shape is drawn at three quarters of its usual scale, and the label at three quarters of
    // its own scale.
    EXPECT_FLOAT_EQ(button.shape.getScale().x, 0.75f * w->scale);
    EXPECT_FLOAT_EQ(button.label.getScale().x, 0.75f);
    EXPECT_EQ(button.shape.getPosition(), home);
    EXPECT_EQ(button.shape.getFillColor().a, 0);
}
