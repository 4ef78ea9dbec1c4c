#pragma once

#include "media/Animation.h"

#include <SFML/Graphics/Sprite.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>

// A sprite that shows one frame of a sheet at a time and steps through named
// animations. The owners set the texture, frame size, position and scale.
class AnimatedSprite : public sf::Sprite {
public:
    // Starts on a one-frame "default" animation with a 0 x 0 frame.
    AnimatedSprite();
    AnimatedSprite(const AnimatedSprite&) = delete;
    AnimatedSprite& operator=(const AnimatedSprite&) = delete;
    ~AnimatedSprite() override = default;

    // A name already present keeps its first animation.
    void addAnimation(int x, int y, int frameCount, int columns, float framesPerSecond, bool loop,
                      const std::string& name, std::function<void()> onEnd);
    // Starts the named animation at its first frame; an unknown name changes nothing.
    // The time towards the next frame is carried over.
    bool play(const std::string& name);
    // Shows the given frame of the current animation with the current frame size.
    void setFrame(int index);
    // Advances the current animation by dt seconds, possibly several frames.
    void update(float dt);
    std::string getCurrentAnimationName() const;

    // Switching to an animation with another frame size takes a change here first.
    int frameWidth = 0;
    int frameHeight = 0;
    float elapsed = 0.f;
    int frame = 0;

private:
    std::map<std::string, std::unique_ptr<Animation>> animations;
    Animation* current = nullptr;
};
