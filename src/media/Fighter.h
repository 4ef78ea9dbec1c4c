#pragma once

#include "media/AnimatedSprite.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

#include <memory>
#include <vector>

// The character beside each board of a versus match: it spawns, idles, and
// throws a projectile that flies towards the other fighter. Pure presentation.
class Fighter {
public:
    Fighter(bool facingRight, float x, float y);
    Fighter(const Fighter&) = delete;
    Fighter& operator=(const Fighter&) = delete;

    // Animation and projectile flight, dt in seconds.
    void update(float dt);
    // Projectiles under the character.
    void draw(sf::RenderTarget& target);
    // Releases a projectile from the character's hands; the throws end with it.
    void spawnProjectile();

    // Reference point for how far a projectile has flown.
    sf::Vector2f position;
    // The owner sets frame sizes, plays the throws and scales it.
    AnimatedSprite sprite;
    bool facingRight;
    float projectileSpeed = 100.f;
    float maxProjectileDistance = 800.f;
    sf::Texture* texture;
    // Oldest first.
    std::vector<std::unique_ptr<AnimatedSprite>> projectiles;

private:
    void returnToIdle();
};
