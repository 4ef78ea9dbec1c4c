#pragma once

#include <string>

// Talks to the X server the suite runs under, to drive the real game binary.
// Each call takes the display to talk to (":N"); empty means $DISPLAY.
namespace xwindow {
// Waits until a top-level window with this title exists; false if it never appears.
bool waitForWindow(const std::string& title, const std::string& display = "", int attempts = 200);
// Asks the window to close the way a window manager's close button does.
bool requestClose(const std::string& title, const std::string& display = "");
} // namespace xwindow
