/*
 * Tests TextInput: editing keys, the length limit, select-all, focus by click, masking and how
 * long content is shown. play() replays a comma-separated script with one field update per step.
 * It clears input flags and held keys before each step, so every step is one frame. caret.index is
 * the index of the character the caret follows, and -1 when it is before the first: after typing
 * "ab" it is 1, and Home makes it -1.
 */
#include "core/HeldInput.h"
#include "core/InputManager.h"
#include "core/WindowManager.h"
#include "support/TestWindow.h"
#include "ui/TextInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace {
class TextField : public ::testing::Test {
protected:
    void SetUp() override {
        ensureWindow();
        HeldInput::useScript();
        input->reset();
    }
    void TearDown() override { HeldInput::useDevices(); }

    // One frame per comma-separated step: a key name in angle brackets or the
    // text typed in that frame.
    void play(TextInput& field, const std::string& steps) {
        std::stringstream stream(steps);
        std::string step;
        while (std::getline(stream, step, ',')) {
            input->reset();
            HeldInput::releaseAllKeys();
            if (step == "<Home>") input->home = true;
            else if (step == "<End>") input->end = true;
            else if (step == "<Up>") input->up = true;
            else if (step == "<Down>") input->down = true;
            else if (step == "<Left>") input->left = true;
            else if (step == "<Right>") input->right = true;
            else if (step == "<Backspace>") input->backspace = true;
            else if (step == "<Delete>") input->del = true;
            else if (step == "<Ctrl+A>" || step == "<RCtrl+A>") {
                input->keyA = true;
                HeldInput::setKey(step == "<Ctrl+A>" ? sf::Keyboard::LControl : sf::Keyboard::RControl, true);
            } else
                input->typedText = step;
            field.update();
        }
        input->reset();
        HeldInput::releaseAllKeys();
    }
    TextInput focusedField(bool masked = false, float width = 250.f) {
        TextInput field(-100.f, 0.f, width, 40.f, masked);
        // The field is focused so that scripted typing reaches it.
        field.selected = true;
        return field;
    }

    InputManager* input = InputManager::getInstance();
};
} // namespace

TEST_F(TextField, EditingSequences) {
    const std::string thirtyOne(31, 'x');
    std::string typedOneByOne;
    // The trailing comma lets "<Backspace>" be appended as one more step; getline yields no empty
    // step after the last comma.
    for (char c : thirtyOne) typedOneByOne += std::string(1, c) + ",";
    const struct {
        std::string steps;
        std::string content;
        int caret;
        bool allSelected;
    } cases[] = {
        {"a,b,c,<Home>,x", "xabc", 0, false},
        {"a,b,c,<Home>,x,<End>,<Backspace>", "xab", 2, false},
        {"a,b,<Up>,<Backspace>", "ab", -1, false},
        {"a,b,<Delete>", "ab", 1, false},
        {"a,b,<Left>,<Left>,<Left>,<Delete>", "b", -1, false},
        {"a,b,c,<Left>,<Backspace>", "ac", 0, false},
        {"a,b,<Right>,<Left>,<Down>", "ab", 1, false},
        {"a,b,<Home>,<Right>,y", "ayb", 1, false},
        {typedOneByOne, std::string(30, 'x'), 29, false},
        {typedOneByOne + "<Backspace>", std::string(29, 'x'), 28, false},
        {"a,b,<Ctrl+A>", "ab", 1, true},
        {"a,b,<Ctrl+A>,z", "z", 0, false},
        {"a,b,<Ctrl+A>,<Backspace>", "", -1, false},
        {"a,b,<Ctrl+A>,<Delete>", "", -1, false},
        {"a,b,<Ctrl+A>,<Left>", "ab", 0, false},
        {"<Ctrl+A>", "", -1, false},
        {"<Ctrl+A>,q", "q", 0, false},
        {"a,b,<RCtrl+A>", "ab", 1, false},
    };
    // Up and Down act as Home and End, while Delete at the end and Backspace at the start do
    // nothing. 31 characters typed singly stop at 30. Ctrl+A on "ab" selects all with the caret at
    // 1. After it, typing replaces the text, Backspace or Delete clears it, and Left drops the
    // selection and moves to 0. Right Control with A does not select.
    for (const auto& c : cases) {
        TextInput field = focusedField();
        play(field, c.steps);
        EXPECT_EQ(field.text.getString().toAnsiString(), c.content) << c.steps;
        EXPECT_EQ(field.caret.index, c.caret) << c.steps;
        EXPECT_EQ(field.allSelected, c.allSelected) << c.steps;
    }
}

TEST_F(TextField, TypingReachesOnlyTheFocusedFieldAndAClickMovesFocus) {
    TextInput first(-100.f, -50.f, 200.f, 40.f, false);
    TextInput second(-100.f, 50.f, 200.f, 40.f, false);
    // Each click updates both fields, so the one clicked gains focus and the other loses it.
    auto clickInto = [&](TextInput& field) {
        const sf::FloatRect box = field.box.getGlobalBounds();
        HeldInput::setMouse({static_cast<int>(box.left + 10.f), static_cast<int>(box.top + box.height / 2.f)});
        input->reset();
        input->mouseClicked = true;
        first.update();
        second.update();
    };
    clickInto(first);
    EXPECT_TRUE(first.selected);
    input->reset();
    input->typedText = "hi";
    first.update();
    second.update();
    clickInto(second);
    EXPECT_FALSE(first.selected);
    EXPECT_TRUE(second.selected);
    EXPECT_EQ(first.text.getString(), "hi");
    EXPECT_TRUE(second.text.getString().isEmpty());

    WindowManager* w = WindowManager::getInstance();
    HeldInput::setMouse({0, 0});
    input->reset();
    first.update();
    // An unfocused field away from the pointer keeps its last text, uses the plain colours and
    // shows no caret.
    EXPECT_EQ(first.displayText.getString(), "hi") << "keeps its last view";
    EXPECT_EQ(first.displayText.getFillColor(), w->textColor);
    EXPECT_EQ(first.box.getFillColor(), w->darkColor);
    EXPECT_FALSE(first.caret.blinkOn) << "no caret without focus";
}

TEST_F(TextField, MaskedFieldShowsOneStarPerCharacterAndTheCaretWalksOverThem) {
    TextInput field = focusedField(true);
    play(field, "p,a,s,s,<Left>");
    EXPECT_EQ(field.text.getString(), "pass");
    EXPECT_EQ(field.displayText.getString(), "****");
    // After Left the caret follows the third character, so its x is the right edge of three stars,
    // rounded down; Home puts it at the left edge of the stars.
    sf::Text stars = field.maskText;
    stars.setString("***");
    const sf::FloatRect bounds = stars.getGlobalBounds();
    EXPECT_EQ(field.caret.bar.getPosition().x, std::floor(bounds.left + bounds.width));
    play(field, "<Home>");
    EXPECT_EQ(field.caret.bar.getPosition().x, std::floor(field.maskText.getGlobalBounds().left));
}

TEST_F(TextField, LongContentShowsItsTailWithDotsAtTheEndAndItsHeadAtTheStart) {
    TextInput field = focusedField(false, 100.f);
    play(field, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    const float boxRight = field.box.getGlobalBounds().left + field.box.getGlobalBounds().width;
    const float boxWidth = field.box.getGlobalBounds().width;

    const std::string tail = field.displayText.getString().toAnsiString();
    ASSERT_EQ(tail.substr(0, 3), "...");
    // The text after the dots is the tail of the content. For a tail of "...0123" the size is 7,
    // so it must match 4 characters from index 26.
    EXPECT_EQ(std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123").substr(30 - (tail.size() - 3)), tail.substr(3));
    EXPECT_GT(tail.size(), 5u);
    EXPECT_LT(field.displayText.getGlobalBounds().width, boxWidth - 6.f);
    // With the caret at the end, text and caret are right-aligned 5 px inside the box.
    EXPECT_EQ(field.displayText.getPosition().x, boxRight - 5.f) << "right-aligned 5 px from the edge";
    EXPECT_EQ(field.caret.bar.getPosition().x, boxRight - 5.f);

    play(field, "<Home>");
    const std::string head = field.displayText.getString().toAnsiString();
    EXPECT_EQ(std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123").substr(0, head.size()), head);
    EXPECT_GT(head.size(), 3u);
    // At the start the view is the longest prefix that fits with 5 px on each side, and one more
    // character would not fit.
    EXPECT_LE(field.displayText.getGlobalBounds().width + 10.f, boxWidth);
    sf::Text longer = field.text;
    longer.setString(head + "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"[head.size()]);
    EXPECT_GT(longer.getGlobalBounds().width + 10.f, boxWidth) << "the longest prefix that fits";
}
