/*
 * Base behaviour shared by all pages. update acts on a close-button press, moves Tab focus, drops
 * focus on any click and updates the visible, enabled widgets. draw advances the page and panel
 * fades and copies both onto every widget before drawing it, so widgets fade with their page,
 * while the close button gets no fade values and stays opaque. The description helpers keep one
 * laid-out text box per widget and copy the matching one into a page's box.
 */
#include "core/Screen.h"

#include "core/HeldInput.h"
#include "core/InputManager.h"
#include "core/ScreenId.h"
#include "core/ScreenManager.h"
#include "core/WindowManager.h"
#include "media/EffectsManager.h"
#include "net/ClientManager.h"
#include "ui/Button.h"
#include "ui/Selectable.h"
#include "ui/TextInput.h"
#include "ui/UIElement.h"

#include <SFML/Graphics/RectangleShape.hpp>

namespace {
// Moves alpha 10 units a frame towards its target (fading in) or 0 (fading out).
void stepFade(int& alpha, int target, FadeState& state) {
    // Shown and Hidden are left untouched. Example: a panel target of 163 from 0 is reached on the
    // 17th step, where 170 is clamped to 163.
    if (state == FadingIn) {
        alpha += 10;
        if (alpha >= target) {
            alpha = target;
            state = Shown;
        }
    } else if (state == FadingOut) {
        alpha -= 10;
        if (alpha <= 0) {
            alpha = 0;
            state = Hidden;
        }
    }
}
} // namespace

Screen::Screen() {
    WindowManager* w = WindowManager::getInstance();
    const sf::Vector2u size = w->window.getSize();
    // Example: an 800 by 600 window at scale 1 gives x = 375 and y = -275.
    closeButton = new Button(CloseScreenId, "X", (static_cast<float>(size.x) / 2.f) / w->scale - 25.f,
                             25.f - (static_cast<float>(size.y) / 2.f) / w->scale, 30.f, 30.f);
    // The close button never fades with its page.
    closeButton->fadeAlpha = 255;
    closeButton->fadeState = Shown;
}

Screen::~Screen() { delete closeButton; }

void Screen::update() {
    ScreenManager* manager = ScreenManager::getInstance();
    InputManager* input = InputManager::getInstance();

    // Only a click reaches the close button; Return does not.
    if (closeButton->pressed) {
        // The hopping icons would otherwise be drawn over the confirmation.
        EffectsManager::getInstance()->setSuppressBounce(true);
        // pressed is set by closeButton->update() further down, so a click is acted on in the
        // following frame. Clearing it here keeps the confirmation from being pushed again.
        closeButton->pressed = false;
        // Without a server connection the offline confirmation is the one that applies.
        if (ClientManager::getInstance()->connected)
            manager->pushScreen(closeButton->targetScreen, "");
        else
            manager->pushScreen(OfflineCloseScreenId, "");
    }

    if (input->tab) moveFocus();

    // Any click, wherever it lands, drops focus before the widgets update this frame.
    if (input->mouseClicked)
        for (Selectable* selectable : selectables) selectable->selected = false;

    // Hidden or disabled widgets get no update, so they neither react to input nor change state.
    for (UIElement* element : elements)
        if (element->visible && element->enabled) element->update();

    if (closeButton->visible && closeButton->enabled) {
        closeButton->update();
        const sf::Vector2i mouse = HeldInput::mousePosition();
        const bool inside = closeButton->shape.getGlobalBounds().contains(static_cast<float>(mouse.x),
                                                                          static_cast<float>(mouse.y));
        // Set after the button's own update, so this hover or focus colour is the one drawn.
        if (inside || closeButton->selected) closeButton->shape.setFillColor(WindowManager::getInstance()->mediumColor);
    }
}

void Screen::moveFocus() {
    if (selectables.empty()) return;
    // Only the left Shift key reverses the order.
    const bool backwards = HeldInput::isKeyPressed(sf::Keyboard::LShift);
    // Only the first focused widget moves. Example: with three widgets and focus on the last, Tab
    // forward leaves none focused, and the next Tab focuses the first.
    for (std::size_t i = 0; i < selectables.size(); ++i) {
        if (!selectables[i]->selected) continue;
        // No wrap-around: past either end nothing has focus, and the next Tab starts over.
        selectables[i]->selected = false;
        if (backwards && i > 0) selectables[i - 1]->selected = true;
        if (!backwards && i + 1 < selectables.size()) selectables[i + 1]->selected = true;
        return;
    }
    (backwards ? selectables.back() : selectables.front())->selected = true;
}

void Screen::draw() {
    // Fades advance while drawing rather than in update, so a page fades on every drawn frame even
    // when it is not the page being updated.
    stepFade(fadeAlpha, fadeTarget, state);
    // The panel channel follows the page's direction but stops at its own, lower target.
    panelFadeState = state;
    // When the page is Shown or Hidden, the copied state makes this step do nothing, so the panel
    // alpha stays where it stopped.
    stepFade(panelFadeAlpha, panelFadeTarget, panelFadeState);

    for (UIElement* element : elements) {
        // These overwrite each widget's own fade values on every frame.
        element->fadeTarget = fadeTarget;
        element->fadeAlpha = fadeAlpha;
        element->fadeState = state;
        element->panelFadeTarget = panelFadeTarget;
        element->panelFadeAlpha = panelFadeAlpha;
        element->panelFadeState = panelFadeState;
        if (element->visible) element->draw();
    }
    if (closeButton->visible) closeButton->draw();
}

void Screen::drawDimmedOverlay() {
    WindowManager* w = WindowManager::getInstance();
    const sf::Vector2u size = w->window.getSize();
    sf::RectangleShape veil({static_cast<float>(size.x), static_cast<float>(size.y)});
    veil.setPosition(0.f, 0.f);
    // At full page alpha the veil's alpha is 255 / 1.25 = 204. It is drawn before this page, so
    // only the pages below are dimmed.
    veil.setFillColor(sf::Color(0, 0, 0, static_cast<sf::Uint8>(static_cast<int>(fadeAlpha / 1.25f))));
    w->window.draw(veil);
    Screen::draw();
}

void Screen::deselectAll() {
    for (Selectable* selectable : selectables) {
        selectable->selected = false;
        // Fading the highlight out lets it disappear gradually instead of at once.
        selectable->highlightState = FadingOut;
    }
}

void Screen::resetElements() {
    WindowManager* w = WindowManager::getInstance();
    for (UIElement* element : elements) {
        if (auto* button = dynamic_cast<Button*>(element)) {
            button->pressed = false;
            button->shape.setFillColor(w->darkColor);
            button->label.setFillColor(w->lightColor);
        } else if (auto* field = dynamic_cast<TextInput*>(element)) {
            field->text.setString("");
            field->maskText.setString("");
            field->displayText.setString("");
            field->caret.index = -1;
            // A select-all over content that no longer exists would hide the caret on return.
            field->allSelected = false;
        }
    }
}

void Screen::closeOverlay() {
    deselectAll();
    resetElements();
    // ScreenManager::update erases the page from the stack once this fade reaches Hidden.
    state = FadingOut;
    InputManager::getInstance()->clearKeys();
}

void Screen::addDescription(TextBox& box, UIElement* widget, const std::string& description) {
    box.text.setString(sf::String::fromUtf8(description.begin(), description.end()));
    // Laid out before it is stored, so the stored copy needs no refresh when shown.
    box.refresh();
    // The map stores its own copy, so the caller can reuse box for the next description.
    descriptions.emplace(widget, box);
}

void Screen::showDescription(TextBox& box, std::initializer_list<UIElement*> hoverOrder) {
    const sf::Vector2i mouse = HeldInput::mousePosition();
    const sf::Vector2f pointer(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
    UIElement* hovered = nullptr;
    for (UIElement* widget : hoverOrder) {
        if (pointerArea(widget).contains(pointer)) {
            hovered = widget;
            break;
        }
    }
    auto entry = descriptions.find(hovered);
    if (entry == descriptions.end()) entry = descriptions.find(nullptr);
    // With neither a matching entry nor a nullptr entry, box is left as it was.
    if (entry != descriptions.end()) box = entry->second;
}

sf::FloatRect Screen::pointerArea(UIElement* widget) {
    if (auto* button = dynamic_cast<Button*>(widget)) return button->shape.getGlobalBounds();
    if (auto* field = dynamic_cast<TextInput*>(widget)) return field->box.getGlobalBounds();
    // An empty rectangle contains no point, so other widget types never count as hovered.
    return {};
}
