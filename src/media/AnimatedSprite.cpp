/*
 * Shows one grid cell of a sprite sheet at a time. Animations are stored by name, and play makes
 * one current and resets it to frame 0. update turns elapsed seconds into frame steps, and
 * setFrame maps a frame index to a texture rectangle. The frame size belongs to the sprite, so
 * callers set frameWidth and frameHeight before playing an animation of another size.
 */
#include "media/AnimatedSprite.h"

#include <algorithm>
#include <utility>

AnimatedSprite::AnimatedSprite() {
    // This leaves current pointing at a real animation, which setFrame and update dereference
    // without a check.
    addAnimation(0, 0, 1, 1, 1.f, true, "default", [] {});
    play("default");
}

void AnimatedSprite::addAnimation(int x, int y, int frameCount, int columns, float framesPerSecond, bool loop,
                                  const std::string& name, std::function<void()> onEnd) {
    if (animations.count(name)) return;
    auto animation = std::make_unique<Animation>();
    animation->name = name;
    // An empty grid would divide by zero or never leave the wrap-around loop.
    animation->frameCount = std::max(frameCount, 1);
    animation->columns = std::max(columns, 1);
    animation->x = x;
    animation->y = y;
    animation->framesPerSecond = framesPerSecond;
    animation->loop = loop;
    // An empty onEnd becomes a no-op, so update can call it without a test.
    animation->onEnd = onEnd ? std::move(onEnd) : [] {};
    animations.emplace(name, std::move(animation));
}

bool AnimatedSprite::play(const std::string& name) {
    auto found = animations.find(name);
    if (found == animations.end()) return false;
    current = found->second.get();
    frame = 0;
    setFrame(0);
    return true;
}

void AnimatedSprite::setFrame(int index) {
    const unsigned position = static_cast<unsigned>(index);
    const unsigned columns = static_cast<unsigned>(current->columns);
    // In a 6-column grid, index 7 gives column 1, row 1.
    const int column = static_cast<int>(position % columns);
    const int row = static_cast<int>(position / columns);
    setTextureRect(sf::IntRect(current->x + frameWidth * column, current->y + frameHeight * row, frameWidth,
                               frameHeight));
}

void AnimatedSprite::update(float dt) {
    const Animation& animation = *current;
    const int lastFrame = animation.frameCount - 1;
    if (animation.framesPerSecond < 0.f) return;
    // A finished one-shot animation stops here, so onEnd runs once each time it reaches the last
    // frame.
    if (!animation.loop && frame == lastFrame) return;

    elapsed += dt;
    if (animation.framesPerSecond == 0.f) return;
    const float secondsPerFrame = 1.f / animation.framesPerSecond;
    if (elapsed < secondsPerFrame) return;

    // A long frame may skip several animation frames at once.
    const int steps = static_cast<int>(elapsed * animation.framesPerSecond);
    // At 5 frames a second with 0.45 s elapsed, 2 steps are taken and 0.05 s carries over.
    frame += steps;
    elapsed -= secondsPerFrame * static_cast<float>(steps);
    // With 11 looping frames, frame 10 plus 3 steps is 13, which wraps to 2.
    while (frame > lastFrame) {
        if (animation.loop)
            frame -= animation.frameCount;
        else
            frame = lastFrame;
    }

    // The end action may play another animation, which is then shown from its first frame.
    if (!animation.loop && frame == lastFrame) animation.onEnd();
    setFrame(frame);
}

std::string AnimatedSprite::getCurrentAnimationName() const { return current->name; }
