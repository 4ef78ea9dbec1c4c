/*
 * Initialises the game's window manager the first time it is called in a process.
 */
#include "support/TestWindow.h"

#include "core/WindowManager.h"

void ensureWindow() {
    static bool opened = false;
    if (opened) return;
    WindowManager::getInstance()->init();
    opened = true;
}
