#include "media/Mascot.h"
#include "media/TextureManager.h"

#include <gtest/gtest.h>

TEST(Mascot, IdlesOnItsFirstFrameWithASmoothedSheet) {
    Mascot mascot;
    EXPECT_EQ(mascot.sprite.getCurrentAnimationName(), "idle");
    EXPECT_EQ(mascot.sprite.getTextureRect(), sf::IntRect(0, 0, 59, 64));
    EXPECT_EQ(mascot.sprite.getTexture(), TextureManager::getInstance()->getTexture("Textures/mikuSprite.png"));
    EXPECT_TRUE(mascot.sprite.getTexture()->isSmooth());

    for (int i = 0; i < 25; ++i) mascot.update(0.1f);
    EXPECT_EQ(mascot.sprite.frame, 5);
    EXPECT_EQ(mascot.sprite.getTextureRect(), sf::IntRect(295, 0, 59, 64));
}

TEST(Mascot, ScreamPlaysOnceAndReturnsToIdle) {
    Mascot mascot;
    mascot.update(0.05f);
    mascot.sprite.elapsed = 0.f;
    mascot.scream();
    EXPECT_EQ(mascot.sprite.getCurrentAnimationName(), "scream");
    EXPECT_EQ(mascot.sprite.getTextureRect(), sf::IntRect(0, 235, 85, 66));

    for (int i = 0; i < 6; ++i) mascot.update(0.1f);
    EXPECT_EQ(mascot.sprite.getCurrentAnimationName(), "scream");
    EXPECT_EQ(mascot.sprite.getTextureRect(), sf::IntRect(510, 235, 85, 66));

    mascot.update(0.1f);
    EXPECT_EQ(mascot.sprite.getCurrentAnimationName(), "idle");
    EXPECT_EQ(mascot.sprite.getTextureRect(), sf::IntRect(0, 0, 59, 64));
}
