/*
 * Sets up the mascot's idle loop and a one-shot scream; when the scream finishes, it restores the
 * idle frame size and idles again.
 */
#include "media/Mascot.h"

#include "media/TextureManager.h"

namespace {
const int idleWidth = 59;
const int idleHeight = 64;
} // namespace

Mascot::Mascot() {
    sf::Texture* texture = TextureManager::getInstance()->getTexture("Textures/mikuSprite.png");
    // Mascots are drawn scaled; this smooths every user of the sheet.
    texture->setSmooth(true);
    sprite.setTexture(*texture, false);

    sprite.addAnimation(0, 0, 20, 20, 10.f, true, "idle", [] {});
    sprite.frameWidth = idleWidth;
    sprite.frameHeight = idleHeight;
    sprite.setFrame(0);
    sprite.play("idle");

    sprite.addAnimation(0, 235, 8, 8, 10.f, false, "scream", [this] {
        sprite.frameWidth = idleWidth;
        sprite.frameHeight = idleHeight;
        sprite.setFrame(0);
        sprite.play("idle");
    });
}

void Mascot::scream() {
    // The scream frames are 85 by 66, and their size must be set before play shows frame 0.
    sprite.frameWidth = 85;
    sprite.frameHeight = 66;
    sprite.setFrame(0);
    sprite.play("scream");
}
