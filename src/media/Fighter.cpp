/*
 * Drives one fighter's sprite sheet and its projectiles. The constructor picks the sheet by
 * facing, registers four animations and starts spawn. Each one-shot animation ends by returning to
 * idle, and the two throws release a projectile first. update advances the character and every
 * projectile, moves each projectile in the facing direction, and removes those that have flown too
 * far from position.
 */
#include "media/Fighter.h"

#include "media/TextureManager.h"

#include <cmath>

namespace {
const int idleWidth = 72;
const int frameHeight = 104;
const int projectileWidth = 76;
const int projectileHeight = 37;
} // namespace

Fighter::Fighter(bool facingRight, float x, float y)
    : position(x, y), facingRight(facingRight),
      texture(TextureManager::getInstance()->getTexture(facingRight ? "Textures/ryuSprite.png"
                                                                    : "Textures/evilRyuSprite.png")) {
    sprite.setPosition(position);
    sprite.setTexture(*texture, false);
    // Spawn frames are 74 pixels wide, while idle frames are 72.
    sprite.frameWidth = 74;
    sprite.frameHeight = frameHeight;
    sprite.setFrame(0);

    sprite.addAnimation(0, 209, 11, 6, 5.f, true, "idle", [] {});
    // The end actions capture this; copying is deleted, so they act on the fighter that owns the
    // sprite.
    sprite.addAnimation(0, 0, 16, 8, 5.f, false, "spawn", [this] { returnToIdle(); });
    // At 5 frames per second, the fifth frame and the throw come 0.8 s after the start.
    sprite.addAnimation(0, 416, 5, 5, 5.f, false, "haduken", [this] {
        spawnProjectile();
        returnToIdle();
    });
    sprite.addAnimation(0, 520, 12, 6, 10.f, false, "SpHaduken", [this] {
        spawnProjectile();
        returnToIdle();
    });
    sprite.play("spawn");
}

void Fighter::returnToIdle() {
    sprite.frameWidth = idleWidth;
    sprite.frameHeight = frameHeight;
    sprite.setFrame(0);
    sprite.play("idle");
}

void Fighter::update(float dt) {
    sprite.update(dt);
    for (auto it = projectiles.begin(); it != projectiles.end();) {
        AnimatedSprite& projectile = **it;
        projectile.update(dt);
        // At 100 pixels a second, a projectile that starts 50 pixels out is removed after about
        // 7.5 s.
        if (std::fabs(projectile.getPosition().x - position.x) > maxProjectileDistance) {
            it = projectiles.erase(it);
            continue;
        }
        // The move comes after the check, so a projectile is removed on the frame after it crosses
        // the limit.
        projectile.move(facingRight ? projectileSpeed * dt : -projectileSpeed * dt, 0.f);
        ++it;
    }
}

void Fighter::draw(sf::RenderTarget& target) {
    for (const auto& projectile : projectiles) target.draw(*projectile);
    target.draw(sprite);
}

void Fighter::spawnProjectile() {
    auto projectile = std::make_unique<AnimatedSprite>();
    projectile->setTexture(*TextureManager::getInstance()->getTexture("Textures/Haduken.png"), false);
    projectile->frameWidth = projectileWidth;
    projectile->frameHeight = projectileHeight;
    projectile->setFrame(0);
    // The opponent's scale is mirrored, so its projectile is too.
    projectile->setScale(sprite.getScale());

    const sf::FloatRect local = projectile->getLocalBounds();
    // The origin is centred on whole pixels: a 76 by 37 frame gives an origin of 38, 18.
    projectile->setOrigin(static_cast<float>(static_cast<int>(local.width) / 2),
                          static_cast<float>(static_cast<int>(local.height) / 2));

    const sf::FloatRect bounds = sprite.getGlobalBounds();
    const sf::Vector2f hands = sprite.getPosition();
    const float reach = 0.75f * bounds.width;
    // The projectile is released three quarters of the sprite's drawn width ahead of its position,
    // and a third of its height below it.
    projectile->setPosition(facingRight ? hands.x + reach : hands.x - reach, hands.y + bounds.height / 3);

    projectile->addAnimation(0, 0, 8, 8, 10.f, true, "glow", [] {});
    projectile->play("glow");
    projectiles.push_back(std::move(projectile));
}
