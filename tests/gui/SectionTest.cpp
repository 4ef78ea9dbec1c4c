/*
 * Checks Section's decorated panel. With decorations on, the constructor places 16 squares from
 * std::rand around the body, each between 10 and 59 scaled units wide. They touch the body from
 * outside and overlap neither it nor each other; with decorations off, there are none. draw is
 * expected to give both body and squares the alpha of the panel channel.
 */
#include "core/WindowManager.h"
#include "support/TestWindow.h"
#include "ui/Section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {
bool touchesOutside(const sf::FloatRect& square, const sf::FloatRect& panel, float tolerance) {
    auto near = [tolerance](float a, float b) { return std::fabs(a - b) <= tolerance; };
    // A square touches when it overlaps the panel's span on one axis and one of its edges lies
    // within tolerance of the facing panel edge on the other axis, for example its bottom at
    // panel.top plus or minus the tolerance.
    const bool alongX = square.left >= panel.left - square.width && square.left <= panel.left + panel.width;
    const bool alongY = square.top >= panel.top - square.height && square.top <= panel.top + panel.height;
    return (alongX && (near(square.top + square.height, panel.top) || near(square.top, panel.top + panel.height))) ||
           (alongY && (near(square.left + square.width, panel.left) || near(square.left, panel.left + panel.width)));
}
} // namespace

TEST(SectionPanel, SixteenSeparateSquaresTouchThePanelFromOutside) {
    ensureWindow();
    const float k = WindowManager::getInstance()->scale;
    // Seeding makes the layout repeatable, and seed 8 below must give a different first square.
    std::srand(7);
    Section panel(0.f, 0.f, 420.f, 470.f, sf::Color::Red, true);
    const sf::FloatRect body = panel.shape.getGlobalBounds();
    ASSERT_EQ(panel.decorations.size(), 16u);
    for (std::size_t i = 0; i < panel.decorations.size(); ++i) {
        const sf::FloatRect square = panel.decorations[i].getGlobalBounds();
        EXPECT_GE(square.width, 10.f * k - 0.01f);
        EXPECT_LE(square.width, 59.f * k + 0.01f);
        EXPECT_FALSE(square.intersects(body)) << "square " << i << " lies on the panel";
        EXPECT_TRUE(touchesOutside(square, body, k)) << "square " << i << " is detached";
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(square.intersects(panel.decorations[j].getGlobalBounds())) << i << " overlaps " << j;
    }

    std::srand(8);
    Section again(0.f, 0.f, 420.f, 470.f, sf::Color::Red, true);
    EXPECT_NE(again.decorations[0].getPosition(), panel.decorations[0].getPosition()) << "differs from run to run";

    Section plain(0.f, 0.f, 400.f, 450.f, sf::Color::Red, false);
    EXPECT_TRUE(plain.decorations.empty());
}

TEST(SectionPanel, DrawsWithTheTranslucentPanelChannel) {
    ensureWindow();
    Section panel(0.f, 0.f, 100.f, 100.f, sf::Color(10, 20, 30), true);
    panel.fadeAlpha = 255;
    panel.fadeState = Shown;
    panel.panelFadeAlpha = 163;
    panel.draw();
    // The colour keeps its own red, green and blue, with alpha 163 from panelFadeAlpha rather than
    // the 255 of fadeAlpha.
    EXPECT_EQ(panel.shape.getFillColor(), sf::Color(10, 20, 30, 163));
    EXPECT_EQ(panel.decorations.back().getFillColor(), sf::Color(10, 20, 30, 163));
}
