/*
 * Tests TextBox layout: wrapping adds line breaks only after spaces and never splits a word. The
 * text is laid out again only when its string differs from laidOutText, and the optional border
 * spans the wrap width plus margins. lines() splits the string at newlines and withoutBreaks()
 * joins them back, so a test can confirm that wrapping only inserted breaks.
 */
#include "core/WindowManager.h"
#include "support/TestWindow.h"
#include "ui/TextBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> lines(const TextBox& box) {
    // Starting with one empty line means text with no newline gives a single element.
    std::vector<std::string> result(1);
    for (char c : box.text.getString().toAnsiString()) {
        if (c == '\n')
            result.emplace_back();
        else
            result.back() += c;
    }
    return result;
}

std::string withoutBreaks(const TextBox& box) {
    std::string joined;
    for (const std::string& line : lines(box)) joined += line;
    return joined;
}

class TextBoxLayout : public ::testing::Test {
protected:
    void SetUp() override { ensureWindow(); }
};
} // namespace

TEST_F(TextBoxLayout, WrapsAfterSpacesAndKeepsLongWordsWhole) {
    const std::string sentence = "Join the multiplayer queue and look for an available game against another player.";
    const struct {
        const char* name;
        bool large;
        std::string text;
        float width;
        std::vector<std::string> expected; // empty: checked by its properties below
    } cases[] = {
        {"fits", false, "Quit the game.", 300.f, {"Quit the game."}},
        {"long word", false, "ab Unbelievablylongwordthatneverends cd ef", 100.f,
         {"ab ", "Unbelievablylongwordthatneverends ", "cd ef"}},
        // Large text is measured at the small size, so a wide title stays on one line.
        {"large title", true, "INSTRUCTIONS AGAIN", 250.f, {"INSTRUCTIONS AGAIN"}},
        {"sentence", false, sentence, 200.f, {}},
    };
    WindowManager* w = WindowManager::getInstance();
    for (const auto& c : cases) {
        TextBox box(1, c.large, false, c.text, 0.f, 0.f, c.width);
        EXPECT_EQ(withoutBreaks(box), c.text) << c.name << ": breaks only, nothing lost";
        // Cases with expected lines are compared exactly; the long word sits alone on its own
        // over-wide line, its space kept at the end.
        if (!c.expected.empty()) {
            EXPECT_EQ(lines(box), c.expected) << c.name;
            continue;
        }
        const std::vector<std::string> broken = lines(box);
        ASSERT_GT(broken.size(), 2u) << c.name;
        // Lines are measured at the small text size, the size the wrap is expected to use even for
        // large text.
        sf::Text measure("", w->textFont, static_cast<unsigned>(w->smallTextSize));
        for (std::size_t i = 0; i + 1 < broken.size(); ++i) {
            EXPECT_EQ(broken[i].back(), ' ') << "line " << i << " keeps its space at the end";
            measure.setString(broken[i]);
            EXPECT_LE(measure.getLocalBounds().width, box.wrapWidth) << "line " << i;
            // Greedy: the next word (with its space) would not have fitted.
            const std::size_t space = broken[i + 1].find(' ');
            // This takes the next word with its trailing space, or the whole last line if it has
            // no space.
            const std::string next = broken[i + 1].substr(0, space == std::string::npos ? space : space + 1);
            measure.setString(broken[i] + next);
            EXPECT_GT(measure.getLocalBounds().width, box.wrapWidth) << "line " << i;
        }
    }
}

TEST_F(TextBoxLayout, RelaysOutOnlyWhenTheStringChanges) {
    WindowManager* w = WindowManager::getInstance();
    const sf::Vector2f centre(w->window.getSize().x / 2.f, w->window.getSize().y / 2.f);
    TextBox centred(1, false, false, "Short", 10.f, 20.f, 300.f);
    TextBox left(0, false, false, "Short", -100.7f, 20.f, 300.f);
    // The offset is kept as a whole number (-100.7 becomes -101), and positions are scaled offsets
    // from the window centre.
    EXPECT_EQ(left.offset, sf::Vector2f(-101.f, 20.f));
    EXPECT_FLOAT_EQ(left.text.getPosition().x, centre.x - 101.f * w->scale);

    // The same string again: no layout pass, so a moved text stays where it is.
    centred.text.setPosition(5.f, 5.f);
    centred.text.setString("Short");
    centred.update();
    EXPECT_EQ(centred.text.getPosition(), sf::Vector2f(5.f, 5.f));

    centred.text.setString("A much longer line of text");
    left.text.setString("A much longer line of text");
    centred.update();
    left.update();
    EXPECT_EQ(centred.text.getPosition(), sf::Vector2f(centre.x + 10.f * w->scale, centre.y + 20.f * w->scale));
    const sf::FloatRect bounds = centred.text.getGlobalBounds();
    // A centred box puts the middle of its text at the position, while the left one keeps its left
    // edge there.
    EXPECT_NEAR(bounds.left + bounds.width / 2.f, centred.text.getPosition().x, 1.f) << "re-centred";
    EXPECT_EQ(left.text.getPosition().x, centre.x - 101.f * w->scale);
    EXPECT_NEAR(left.text.getGlobalBounds().left, left.text.getPosition().x, 1.f) << "left edge kept";
    EXPECT_EQ(centred.laidOutText.getString(), centred.text.getString());
}

TEST_F(TextBoxLayout, FrameIsTheWrapWidthPlusMarginsHoweverShortTheText) {
    WindowManager* w = WindowManager::getInstance();
    TextBox box(1, false, true, "Hi", 0.f, -75.f, 300.f);
    // The width is the 300 wrap width plus a 20 margin, both scaled. The height is the 20 margin
    // plus the text's own height, however short the text.
    EXPECT_FLOAT_EQ(box.border.getSize().x, 300.f * w->scale + 20.f * w->scale);
    EXPECT_FLOAT_EQ(box.border.getSize().y, 20.f * w->scale + box.text.getGlobalBounds().height);
    EXPECT_EQ(box.border.getPosition(), box.text.getPosition());
    EXPECT_EQ(box.border.getOutlineThickness(), 2.f);
    EXPECT_EQ(box.border.getFillColor(), sf::Color::Transparent);

    // A new message grows the frame with its lines.
    const float oneLine = box.border.getSize().y;
    box.text.setString("A message long enough to need two or three lines in a box this narrow.");
    // After a direct setString the test calls rebuildBorder to size the frame for the new lines,
    // which must add more than one line's height.
    box.rebuildBorder();
    EXPECT_GT(box.border.getSize().y, oneLine + w->smallTextSize);

    TextBox plain(1, false, false, "Hi", 0.f, 0.f, 300.f);
    plain.rebuildBorder();
    // Without a border the frame stays at zero size even after rebuildBorder.
    EXPECT_EQ(plain.border.getSize(), sf::Vector2f(0.f, 0.f));
}
