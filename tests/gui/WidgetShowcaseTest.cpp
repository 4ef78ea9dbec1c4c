/*
 * Renders a menu card holding two panels, a title, a wrapped description, three buttons and a text
 * field, then checks chosen window pixels against the colours each widget should show. Input comes
 * from the scripted HeldInput source, so the test sets the mouse position and typed text itself
 * and advances the page with update before each draw. A second capture, taken over the
 * falling-square background, is only saved to the test temp directory for viewing.
 */
#include "core/BackgroundAnimation.h"
#include "core/HeldInput.h"
#include "core/InputManager.h"
#include "core/Screen.h"
#include "core/WindowManager.h"
#include "support/TestWindow.h"
#include "ui/Button.h"
#include "ui/Section.h"
#include "ui/TextBox.h"
#include "ui/TextInput.h"

#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// A menu card with one of each widget, in each of a button's looks.
class ShowcasePage : public Screen {
public:
    // Widgets are placed in layout coordinates around the window centre. elements lists them in
    // draw order, panels first so the rest land on top, and selectables holds the four widgets
    // that can be selected.
    ShowcasePage() {
        WindowManager* w = WindowManager::getInstance();
        outer = new Section(0.f, 0.f, 420.f, 470.f, w->darkColor, true);
        inner = new Section(0.f, 0.f, 400.f, 450.f, w->mediumColor, false);
        title = new TextBox(1, true, false, "WIDGETS", 0.f, -175.f, 300.f);
        description = new TextBox(1, false, true,
                                  "Hover a button to read what it does. Tab moves the focus between buttons and fields.",
                                  0.f, -95.f, 300.f);
        normal = new Button(0, "Normal", -87.5f, 0.f, 150.f, 50.f);
        hovered = new Button(0, "Hovered", 87.5f, 0.f, 150.f, 50.f);
        focused = new Button(0, "Selected", 0.f, 75.f, 150.f, 50.f);
        field = new TextInput(-150.f, 160.f, 300.f, 40.f, false);
        for (UIElement* element : std::initializer_list<UIElement*>{outer, inner, title, description, normal,
                                                                     hovered, focused, field})
            elements.push_back(element);
        for (Selectable* selectable : std::initializer_list<Selectable*>{normal, hovered, focused, field})
            selectables.push_back(selectable);
    }
    void drawPage() { Screen::draw(); }

    Section* outer;
    Section* inner;
    TextBox* title;
    TextBox* description;
    Button* normal;
    Button* hovered;
    Button* focused;
    TextInput* field;
};

// Mixes source over below with an alpha out of 255, using integer division; for example a channel
// of 0 over 255 at alpha 163 gives (0 + 255 * 92) / 255 = 92.
sf::Color blend(sf::Color source, int alpha, sf::Color below) {
    auto mix = [alpha](int s, int d) { return static_cast<sf::Uint8>((s * alpha + d * (255 - alpha)) / 255); };
    return sf::Color(mix(source.r, below.r), mix(source.g, below.g), mix(source.b, below.b));
}

// A tolerance of 2 per channel keeps small rounding differences from failing the check; alpha is
// not compared.
void expectColourNear(sf::Color actual, sf::Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 2) << what;
    EXPECT_NEAR(actual.g, expected.g, 2) << what;
    EXPECT_NEAR(actual.b, expected.b, 2) << what;
}

// Turns a layout offset from the window centre into a window pixel by scaling with the manager's
// scale; in an 800 by 600 window at scale 1, (-205, 0) maps to (195, 300).
sf::Vector2i layoutPixel(float x, float y) {
    WindowManager* w = WindowManager::getInstance();
    const sf::Vector2u size = w->window.getSize();
    return {static_cast<int>(size.x / 2.f + x * w->scale), static_cast<int>(size.y / 2.f + y * w->scale)};
}
} // namespace

TEST(WidgetShowcase, MenuCardDrawsTranslucentPanelsAndEachButtonLook) {
    ensureWindow();
    HeldInput::useScript();
    InputManager* input = InputManager::getInstance();
    input->reset();
    WindowManager* w = WindowManager::getInstance();
    sf::RenderWindow& window = w->window;
    window.setView(window.getDefaultView());

    ShowcasePage page;
    // Starting in FadingIn lets the 30 update frames below carry the page to Shown, which is
    // asserted before the picture is taken.
    page.state = FadingIn;
    page.focused->selected = true;
    page.field->selected = true;
    const sf::FloatRect hoveredBounds = page.hovered->shape.getGlobalBounds();
    // Putting the mouse 10 pixels inside the hovered button's top-left corner gives it the hover
    // look without a click.
    HeldInput::setMouse({static_cast<int>(hoveredBounds.left + 10.f), static_cast<int>(hoveredBounds.top + 10.f)});

    // Type, then step the caret back into the middle of the word.
    for (const char* typed : {"tumble", "wick"}) {
        input->reset();
        input->typedText = typed;
        page.update();
    }
    // Each left press gets its own frame after a reset, so every press is seen exactly once.
    for (int i = 0; i < 4; ++i) {
        input->reset();
        input->left = true;
        page.update();
    }
    input->reset();
    for (int frame = 0; frame < 30; ++frame) {
        page.update();
        window.clear(w->lightColor);
        page.drawPage();
    }
    // The caret blinks on a real clock: show it for the picture.
    page.field->caret.blinkOn = true;
    ASSERT_EQ(page.state, Shown);
    ASSERT_EQ(page.field->text.getString(), "tumblewick");
    ASSERT_EQ(page.field->caret.index, 5);

    window.clear(w->lightColor);
    page.drawPage();
    sf::Texture capture;
    // The texture is sized to the window and filled from it, so image pixels line up with what
    // layoutPixel returns.
    ASSERT_TRUE(capture.create(window.getSize().x, window.getSize().y));
    capture.update(window);
    const sf::Image image = capture.copyToImage();
    auto pixel = [&image](sf::Vector2i at) { return image.getPixel(static_cast<unsigned>(at.x), static_cast<unsigned>(at.y)); };

    const sf::Color outerOverLight = blend(w->darkColor, 163, w->lightColor);
    // At x = -205 the point is on the 420-wide outer panel but outside the 400-wide inner one, so
    // only the outer tint over the light clear colour shows there.
    expectColourNear(pixel(layoutPixel(-205.f, 0.f)), outerOverLight, "outer panel rim");
    expectColourNear(pixel(layoutPixel(-190.f, -220.f)), blend(w->mediumColor, 163, outerOverLight), "inner panel");
    expectColourNear(pixel(layoutPixel(-87.5f - 70.f, -20.f)), w->darkColor, "normal button");
    expectColourNear(pixel(layoutPixel(87.5f + 70.f, -20.f)), w->lightColor, "hovered button");
    expectColourNear(pixel(layoutPixel(70.f, 55.f)), w->lightColor, "selected button");
    expectColourNear(pixel(layoutPixel(145.f, 145.f)), w->lightColor, "focused field");
    // At y = -35 the point is above the 50-high normal button and shows the card, so a difference
    // shows the button is not blended like the panels.
    EXPECT_NE(pixel(layoutPixel(-87.5f - 70.f, -20.f)), pixel(layoutPixel(-87.5f - 70.f, -35.f)))
        << "the normal button is opaque on the translucent card";

    // The same card over the falling squares, saved to look at.
    BackgroundAnimation* background = BackgroundAnimation::getInstance();
    background->init();
    for (int frame = 0; frame < 60; ++frame) background->update();
    window.clear(w->lightColor);
    background->draw();
    page.drawPage();
    capture.update(window);
    const std::string shot = ::testing::TempDir() + "widget-showcase.png";
    EXPECT_TRUE(capture.copyToImage().saveToFile(shot));
    std::cout << "screenshot: " << shot << "\n";
    // Puts input back on the real devices so later tests do not keep reading the script.
    HeldInput::useDevices();
}
