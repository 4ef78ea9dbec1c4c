/*
 * Owns the registered pages and a stack of those on the window; the stack is drawn bottom to top
 * and its last entry is the top page. switchTo fades out everything and puts the target at the
 * bottom, and pushScreen places an overlay on top. update lets only a live top page take input and
 * removes at most one fully faded page per frame. stepViewShake jitters the view at random while
 * shakeTime lasts.
 */
#include "core/ScreenManager.h"

#include "core/Game.h"
#include "core/Screen.h"
#include "core/ScreenId.h"
#include "core/WindowManager.h"
#include "game/GameScreen.h"
#include "game/OfflineResultScreen.h"
#include "menus/CloseScreen.h"
#include "menus/HomeScreen.h"
#include "menus/InstructionScreen.h"
#include "menus/LoginScreen.h"
#include "menus/NotificationScreen.h"
#include "menus/OfflineCloseScreen.h"
#include "menus/RegisterScreen.h"
#include "net/ClientManager.h"
#include "online/ProfileScreen.h"
#include "online/QueueScreen.h"

#include <cstdlib>

ScreenManager* ScreenManager::getInstance() {
    static ScreenManager* instance = new ScreenManager();
    return instance;
}

// Every page of the game, built once here and kept for the whole run.
void ScreenManager::registerScreens() {
    screens[LoginScreenId] = new LoginScreen();
    screens[RegisterScreenId] = new RegisterScreen();
    screens[HomeScreenId] = new HomeScreen();
    screens[ProfileScreenId] = new ProfileScreen();
    screens[GameScreenId] = new GameScreen();
    screens[OfflineResultScreenId] = new OfflineResultScreen();
    screens[CloseScreenId] = new CloseScreen();
    screens[OfflineCloseScreenId] = new OfflineCloseScreen();
    screens[QueueScreenId] = new QueueScreen();
    screens[NotificationScreenId] = new NotificationScreen();
    // For ids given no page here, registered() returns null, and switchTo and pushScreen then do
    // nothing.
    screens[InstructionScreenId] = new InstructionScreen();
}

void ScreenManager::init() {
    registerScreens();
    if (registered(LoginScreenId))
        switchTo(LoginScreenId);
    else if (registered(GameScreenId))
        switchTo(GameScreenId);
    // stepViewShake replaces this view from the default view every frame it shakes.
    view = WindowManager::getInstance()->window.getDefaultView();
}

Screen* ScreenManager::registered(int id) const {
    auto found = screens.find(id);
    return found == screens.end() ? nullptr : found->second;
}

void ScreenManager::update() {
    // Iterate from top to bottom; update the first live page, but only while
    // the top page itself is live, and remember the lowest faded-out page.
    if (!stack.empty()) {
        const FadeState topState = stack.back()->state;
        const bool topLeaving = topState == Hidden || topState == FadingOut;
        int removal = -1;
        // Example: with Home Shown under a FadingOut overlay, no page is updated until the overlay
        // is Hidden. That frame erases the overlay, and Home is updated from the next frame on.
        for (int i = static_cast<int>(stack.size()) - 1; i >= 0; --i) {
            Screen* screen = stack[static_cast<std::size_t>(i)];
            if (screen->state == Hidden) {
                removal = i;
                continue;
            }
            if (screen->state == FadingOut || topLeaving) continue;
            // The top page is live, so nothing was marked for removal above it.
            screen->update();
            break;
        }
        // Only one page is erased per frame, the lowest Hidden one.
        if (removal >= 0) stack.erase(stack.begin() + removal);
    }
    stepViewShake();
}

void ScreenManager::stepViewShake() {
    sf::RenderWindow& window = WindowManager::getInstance()->window;
    if (shakeTime.asMilliseconds() >= 1) {
        view = window.getDefaultView();
        // Each axis moves by one of -2.5, -1.5, -0.5, 0.5 or 1.5 px, picked anew every frame.
        view.move(static_cast<float>(std::rand() % 5) - 2.5f, 0.f);
        view.move(0.f, static_cast<float>(std::rand() % 5) - 2.5f);
        window.setView(view);
        // Counts shakeTime down by the real length of the previous frame; once it drops below 1 ms
        // the default view returns.
        shakeTime -= shakeClock.getElapsedTime();
    } else {
        window.setView(window.getDefaultView());
    }
    // Restarted every frame so the next elapsed time covers a single frame.
    shakeClock.restart();
}

void ScreenManager::draw() {
    for (Screen* screen : stack) screen->draw();
}

void ScreenManager::switchTo(int id) {
    Screen* target = registered(id);
    if (!target) return;
    int targetIndex = -1;
    for (std::size_t i = 0; i < stack.size(); ++i) {
        stack[i]->deselectAll();
        stack[i]->resetElements();
        stack[i]->state = FadingOut;
        if (stack[i] == target) targetIndex = static_cast<int>(i);
    }
    // A page already on the window moves to the bottom and keeps its alpha.
    if (targetIndex >= 0) stack.erase(stack.begin() + targetIndex);
    // At the bottom it is drawn beneath the pages fading out over it; a target that was itself
    // fading out now fades back in.
    stack.push_front(target);
    target->state = FadingIn;
    target->onEnter();
}

void ScreenManager::pushScreen(int id, sf::String message) {
    Screen* overlay = registered(id);
    if (!overlay) return;
    stack.push_back(overlay);
    if (!message.isEmpty()) {
        // An empty message, or a page without a message box, leaves the box text unchanged.
        if (TextBox* box = overlay->messageBox()) box->text.setString(message);
    }
    overlay->onEnter();
    overlay->state = FadingIn;
}

void ScreenManager::quit() {
    // The server hears that we leave, and the receiving thread ends before exit.
    ClientManager* client = ClientManager::getInstance();
    if (client->connected) client->disconnect();
    Game::getInstance()->quit();
}

// The top page may already be fading out.
Screen* ScreenManager::currentScreen() { return stack.empty() ? nullptr : stack.back(); }
