/*
 * Searches an X display's window tree for a window with an exact title, and either waits for it to
 * appear or asks it to close with the WM_DELETE_WINDOW client message. Each call opens its own
 * display connection and closes it before returning.
 */
#include "support/XWindowControl.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

namespace {
// Depth-first search from parent that checks the window's own name before its children; returns 0
// when nothing matches.
Window findWindow(Display* display, Window parent, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, parent, &name) && name) {
        bool match = title == name;
        XFree(name);
        if (match) return parent;
    }
    Window root, ancestor;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, parent, &root, &ancestor, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i) found = findWindow(display, children[i], title);
        if (children) XFree(children);
    }
    return found;
}
} // namespace

namespace xwindow {
namespace {
// An empty name opens the display named by the DISPLAY environment variable.
Display* open(const std::string& name) { return XOpenDisplay(name.empty() ? nullptr : name.c_str()); }
} // namespace

bool waitForWindow(const std::string& title, const std::string& displayName, int attempts) {
    for (int i = 0; i < attempts; ++i) {
        Display* display = open(displayName);
        if (display) {
            Window window = findWindow(display, DefaultRootWindow(display), title);
            XCloseDisplay(display);
            if (window) return true;
        }
        // Polls every 100 ms, so 50 attempts wait about five seconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

bool requestClose(const std::string& title, const std::string& displayName) {
    Display* display = open(displayName);
    if (!display) return false;
    Window window = findWindow(display, DefaultRootWindow(display), title);
    if (window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }
    XCloseDisplay(display);
    // Reports whether a window was found, not whether it closed.
    return window != 0;
}
} // namespace xwindow
