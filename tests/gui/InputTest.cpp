/*
 * Feeds hand-built SFML events to the InputManager singleton and checks the flags and typed text
 * it keeps for a frame. The fixture makes sure a window exists and resets the manager, because the
 * singleton's state carries over from test to test. Key presses each set one bool member, and the
 * test checks these generically through pointers to members. Text events append to typedText after
 * filtering. clearKeys drops key and mouse flags but keeps the text, and update starts a frame
 * with empty text.
 */
#include "core/Game.h"
#include "core/InputManager.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

namespace {
// Builds a TextEntered event carrying one Unicode code point; handleEvent is expected to read only
// its type and text.unicode.
sf::Event textEvent(sf::Uint32 code) {
    sf::Event event;
    event.type = sf::Event::TextEntered;
    event.text.unicode = code;
    return event;
}

sf::Event keyEvent(sf::Keyboard::Key key) {
    // The braces value-initialise the event, so fields such as the modifier keys read as false.
    sf::Event event{};
    event.type = sf::Event::KeyPressed;
    event.key.code = key;
    return event;
}
} // namespace

class InputFlags : public ::testing::Test {
protected:
    void SetUp() override {
        ensureWindow();
        input->reset();
    }
    InputManager* input = InputManager::getInstance();
};

TEST_F(InputFlags, TypedTextKeepsPrintableCharactersOnly) {
    // By the expected string, 'a' and 'b' are kept and 8, 13 and 9 are dropped. Code 127 and 0xe9
    // (é) are kept and appended in order.
    for (sf::Uint32 code : {sf::Uint32('a'), sf::Uint32(8), sf::Uint32('b'), sf::Uint32(13), sf::Uint32(127),
                            sf::Uint32(0x00e9), sf::Uint32(9)})
        input->handleEvent(textEvent(code));
    EXPECT_EQ(input->typedText, sf::String("ab") + sf::String(sf::Uint32(127)) + sf::String(sf::Uint32(0xe9)));
}

TEST_F(InputFlags, EachKeySetsItsFlagAndOthersAreIgnored) {
    struct Case {
        sf::Keyboard::Key key;
        // Pointer to the bool member the key should set, so one loop can read any flag through
        // input->*flag.
        bool InputManager::*flag;
    };
    const Case cases[] = {
        {sf::Keyboard::BackSpace, &InputManager::backspace}, {sf::Keyboard::Return, &InputManager::enter},
        {sf::Keyboard::Tab, &InputManager::tab},             {sf::Keyboard::Escape, &InputManager::escape},
        {sf::Keyboard::Left, &InputManager::left},           {sf::Keyboard::Right, &InputManager::right},
        {sf::Keyboard::Up, &InputManager::up},               {sf::Keyboard::Down, &InputManager::down},
        {sf::Keyboard::Home, &InputManager::home},           {sf::Keyboard::End, &InputManager::end},
        {sf::Keyboard::Delete, &InputManager::del},          {sf::Keyboard::A, &InputManager::keyA},
    };
    for (const Case& c : cases) {
        input->reset();
        // B maps to none of the listed flags, so pressing it first also checks that an unmapped
        // key sets nothing.
        input->handleEvent(keyEvent(sf::Keyboard::B));
        input->handleEvent(keyEvent(c.key));
        EXPECT_TRUE(input->*c.flag) << c.key;
        int set = 0;
        // Counting every listed flag catches a key that sets some other flag as well as its own.
        for (const Case& other : cases) set += (input->*other.flag) ? 1 : 0;
        EXPECT_EQ(set, 1) << "only the pressed key's flag, for key " << c.key;
    }
}

TEST_F(InputFlags, ClearKeysKeepsTypedTextAndPollingStartsAFreshFrame) {
    input->handleEvent(textEvent('x'));
    input->handleEvent(keyEvent(sf::Keyboard::Return));
    input->handleEvent(keyEvent(sf::Keyboard::Tab));
    sf::Event click{};
    click.type = sf::Event::MouseButtonPressed;
    // A right-button press is enough to set mouseClicked.
    click.mouseButton.button = sf::Mouse::Right;
    input->handleEvent(click);
    EXPECT_TRUE(input->enter && input->tab && input->mouseClicked);

    input->clearKeys();
    EXPECT_FALSE(input->enter || input->tab || input->mouseClicked);
    EXPECT_EQ(input->typedText, "x");

    // update begins a new frame, which is where typedText is emptied.
    input->update();
    EXPECT_TRUE(input->typedText.isEmpty());
}

TEST_F(InputFlags, CloseEventEndsTheLoop) {
    Game::getInstance()->running = true;
    sf::Event close{};
    close.type = sf::Event::Closed;
    input->handleEvent(close);
    EXPECT_FALSE(Game::getInstance()->running);
    // Game is a shared singleton, so running is put back for later tests.
    Game::getInstance()->running = true;
}
