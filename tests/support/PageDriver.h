#pragma once

#include <SFML/System/String.hpp>

#include <cstddef>
#include <string>

class Button;
class Screen;
class TextInput;
class UIElement;

// Drives the real pages in a test process: the window, every registered page
// and scripted input, one frame at a time, the way the game loop runs them.
namespace pages {

// Opens the window and builds every page once per process; afterwards the
// login page is the only page on the window, fully shown, with the mouse
// parked outside every widget and the client disconnected.
void start();

// One frame: the client's step, the pages' update with the input flags as
// the test set them, the drawing, then the flags are consumed.
void frame();
void frames(int count);
// Frames until every page on the window is fully shown and none is leaving.
void settle();

Screen* top();
Screen* page(int id);
template <class Page> Page* page(int id) {
    return static_cast<Page*>(page(id));
}
// Number of pages on the window.
std::size_t depth();

// Input for the next frame, each followed by that frame.
void click(const UIElement* widget);
void pressEnter();
void pressEscape();
void pressTab();
// Focuses the field and types the text into it in one frame.
void type(TextInput* field, const std::string& text);
// Puts the pointer over the centre of a widget without clicking.
void hover(const UIElement* widget);
void parkMouse();

// What a field holds, and any SFML string, as plain text for comparisons.
std::string contents(const TextInput* field);
std::string plain(const sf::String& string);
// The same without the line breaks a text box inserts when it wraps.
std::string unwrapped(const sf::String& string);
// The message of the notification on top, as it was sent.
std::string notification();

} // namespace pages
