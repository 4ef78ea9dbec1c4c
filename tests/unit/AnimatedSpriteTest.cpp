/*
 * Pins down how an animated sprite steps through the frames of a sprite sheet. It covers frame
 * rectangles laid out on a grid from a start pixel, time carried between updates, and looping
 * versus one-shot animations with an end action. It also covers what play and duplicate names do.
 * Each test builds its own sprite, and every test after the first goes through prepare, so the
 * expected rectangles follow from 59 x 64 frames starting at (0, 235).
 */
#include "media/AnimatedSprite.h"

#include <gtest/gtest.h>

namespace {
// A sprite with 59 x 64 frames playing the named animation from its first frame.
void prepare(AnimatedSprite& sprite, int frameCount, int columns, float framesPerSecond, bool loop,
             std::function<void()> onEnd = [] {}) {
    sprite.frameWidth = 59;
    sprite.frameHeight = 64;
    // Frames start at pixel (0, 235) of the sheet and move to the next sheet row after every
    // `columns` frames.
    sprite.addAnimation(0, 235, frameCount, columns, framesPerSecond, loop, "run", std::move(onEnd));
    // ASSERT inside a void helper only leaves the helper, so a failed play here does not stop the
    // calling test.
    ASSERT_TRUE(sprite.play("run"));
}
} // namespace

TEST(AnimatedSprite, StartsOnAnEmptyDefaultFrame) {
    AnimatedSprite sprite;
    EXPECT_EQ(sprite.getCurrentAnimationName(), "default");
    EXPECT_EQ(sprite.getTextureRect(), sf::IntRect(0, 0, 0, 0));
    // No animation has been added, so even a 5 s update leaves frame at 0.
    sprite.update(5.f);
    EXPECT_EQ(sprite.frame, 0);
}

TEST(AnimatedSprite, FrameRectanglesFollowTheGrid) {
    struct Case {
        int frame;
        sf::IntRect rect;
    };
    // Frame n sits in grid column n % 8 and grid row n / 8. For frame 13 that is column 5, row 1,
    // so x = 5 * 59 = 295 and y = 235 + 64 = 299.
    const Case cases[] = {
        {0, {0, 235, 59, 64}},
        {5, {295, 235, 59, 64}},
        {7, {413, 235, 59, 64}},
        {8, {0, 299, 59, 64}},
        {13, {295, 299, 59, 64}},
    };
    AnimatedSprite sprite;
    prepare(sprite, 16, 8, 10.f, true);
    for (const Case& c : cases) {
        sprite.setFrame(c.frame);
        EXPECT_EQ(sprite.getTextureRect(), c.rect) << "frame " << c.frame;
    }
}

TEST(AnimatedSprite, LongUpdateSkipsFramesAndKeepsTheRemainder) {
    AnimatedSprite sprite;
    prepare(sprite, 20, 20, 10.f, true);
    // At 10 frames per second a frame lasts 0.1 s, so 0.05 s does not advance.
    sprite.update(0.05f);
    EXPECT_EQ(sprite.frame, 0);
    // 0.05 + 0.3 = 0.35 s, which is three whole frames with 0.05 s kept in elapsed, so the rect
    // moves to x = 3 * 59 = 177.
    sprite.update(0.3f);
    EXPECT_EQ(sprite.frame, 3);
    EXPECT_NEAR(sprite.elapsed, 0.05f, 1e-5f);
    EXPECT_EQ(sprite.getTextureRect(), sf::IntRect(177, 235, 59, 64));

    // From a clean start, one update of 0.35 s does the same.
    AnimatedSprite single;
    prepare(single, 20, 20, 10.f, true);
    single.update(0.35f);
    EXPECT_EQ(single.frame, 3);
    EXPECT_NEAR(single.elapsed, 0.05f, 1e-5f);
}

TEST(AnimatedSprite, LoopingAnimationWrapsPastItsEnd) {
    AnimatedSprite sprite;
    prepare(sprite, 20, 20, 10.f, true);
    // Frame is set directly to 18 of 20. Then 0.5 s is five frames, and 18 + 5 = 23 wraps to 3.
    sprite.frame = 18;
    sprite.update(0.5f);
    EXPECT_EQ(sprite.frame, 3);
    EXPECT_EQ(sprite.getTextureRect(), sf::IntRect(177, 235, 59, 64));

    // Far more than a whole lap still lands inside the animation.
    sprite.update(4.75f);
    // 4.75 s is 47 frames from frame 3, and 50 wraps to 10 in a 20-frame loop.
    EXPECT_EQ(sprite.frame, 10);
}

TEST(AnimatedSprite, OneShotStopsOnItsLastFrameAndRunsItsEndActionOnce) {
    int endings = 0;
    AnimatedSprite sprite;
    prepare(sprite, 8, 8, 10.f, false, [&] { ++endings; });
    // 0.65 s reaches frame 6 of 8, and the end action has not fired yet.
    sprite.update(0.65f);
    EXPECT_EQ(sprite.frame, 6);
    EXPECT_EQ(endings, 0);

    // The one-shot stops at frame 7 instead of wrapping, and the end action runs once.
    sprite.update(2.f);
    EXPECT_EQ(sprite.frame, 7);
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(sprite.getTextureRect(), sf::IntRect(413, 235, 59, 64));

    // After the end, further updates change neither frame nor elapsed.
    const float elapsedAtEnd = sprite.elapsed;
    for (int i = 0; i < 5; ++i) sprite.update(1.f);
    EXPECT_EQ(sprite.frame, 7);
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(sprite.elapsed, elapsedAtEnd);

    // Playing it again runs it to the end once more.
    ASSERT_TRUE(sprite.play("run"));
    // play keeps elapsed, and 0.8 s covers the seven steps back to frame 7, so the action fires a
    // second time.
    sprite.update(0.8f);
    EXPECT_EQ(endings, 2);
}

TEST(AnimatedSprite, EndActionThatPlaysAnotherAnimationShowsItsFirstFrame) {
    AnimatedSprite sprite;
    sprite.addAnimation(0, 0, 4, 4, 10.f, true, "idle", [] {});
    // Here run has three frames, and its end action switches to idle from inside update.
    prepare(sprite, 3, 3, 10.f, false, [&] { sprite.play("idle"); });
    // The last frame, frame 2, is reached after 0.2 s and the action fires then, without waiting
    // for that frame's own 0.1 s, so 0.05 s is left over.
    sprite.update(0.25f);
    EXPECT_EQ(sprite.getCurrentAnimationName(), "idle");
    EXPECT_EQ(sprite.frame, 0);
    EXPECT_EQ(sprite.getTextureRect(), sf::IntRect(0, 0, 59, 64));
    // The time left over carries into the next animation.
    EXPECT_NEAR(sprite.elapsed, 0.05f, 1e-5f);
}

TEST(AnimatedSprite, NegativeRateFreezesAndZeroRateNeverAdvances) {
    AnimatedSprite frozen;
    // With a negative rate even elapsed stays at 0, so no time is accumulated at all.
    prepare(frozen, 8, 8, -1.f, true);
    frozen.update(10.f);
    EXPECT_EQ(frozen.frame, 0);
    EXPECT_EQ(frozen.elapsed, 0.f);

    AnimatedSprite stalled;
    // A rate of 0 never advances, even after 1000 s in total.
    prepare(stalled, 8, 8, 0.f, true);
    for (int i = 0; i < 10; ++i) stalled.update(100.f);
    EXPECT_EQ(stalled.frame, 0);
    EXPECT_EQ(stalled.getTextureRect(), sf::IntRect(0, 235, 59, 64));
}

TEST(AnimatedSprite, PlayOfAnUnknownNameChangesNothing) {
    AnimatedSprite sprite;
    prepare(sprite, 8, 8, 10.f, true);
    // 0.55 s at 10 frames per second lands on frame 5.
    sprite.update(0.55f);
    const sf::IntRect shown = sprite.getTextureRect();

    EXPECT_FALSE(sprite.play("nonexistent"));
    EXPECT_EQ(sprite.getCurrentAnimationName(), "run");
    EXPECT_EQ(sprite.frame, 5);
    EXPECT_EQ(sprite.getTextureRect(), shown);
}

TEST(AnimatedSprite, PlayRestartsAtFrameZeroButKeepsElapsed) {
    AnimatedSprite sprite;
    prepare(sprite, 8, 8, 10.f, true);
    // 0.38 s gives frame 3 with 0.08 s left over.
    sprite.update(0.38f);
    ASSERT_EQ(sprite.frame, 3);

    ASSERT_TRUE(sprite.play("run"));
    EXPECT_EQ(sprite.frame, 0);
    EXPECT_NEAR(sprite.elapsed, 0.08f, 1e-5f);
    // 0.08 + 0.03 = 0.11 s crosses one frame boundary.
    sprite.update(0.03f);
    EXPECT_EQ(sprite.frame, 1);
}

TEST(AnimatedSprite, ADuplicateNameKeepsTheFirstAnimation) {
    AnimatedSprite sprite;
    prepare(sprite, 8, 8, 10.f, true);
    // A second "run" with another place, length and rate, to see which of the two registrations
    // wins.
    sprite.addAnimation(100, 100, 2, 2, 1.f, false, "run", [] {});
    ASSERT_TRUE(sprite.play("run"));
    EXPECT_EQ(sprite.getTextureRect(), sf::IntRect(0, 235, 59, 64));
    // 1 s at the first animation's 10 frames per second is 10 frames, which wraps to 2 in 8
    // frames. The duplicate's 1 frame per second over 2 frames would give 1.
    sprite.update(1.f);
    EXPECT_EQ(sprite.frame, 2);
}
