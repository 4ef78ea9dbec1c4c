#include "media/Mascot.h"
#include "media/TextureManager.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

// A window keeps one display connection for the process; textures made without
// one reopen it each time, which fails now and then on a busy machine.
class MascotTest : public ::testing::Test {
protected:
    void SetUp() override { ensureWindow(); }
};

TEST_F(MascotTest, IdlesOnItsFirstFrameWithASmoothedSheet) {
    Mascot mascot;
    EXPECT_EQ(mascot.sprite.getCurrentAnimationName(), "idle");
    EXPECT_EQ(mascot.sprite.getTextureRect(), sf::IntRect(0, 0, 59, 64));
    EXPECT_EQ(mascot.sprite.getTexture(), TextureManager::getInstance()->getTexture("Textures/mikuSprite.png"));
    EXPECT_TRUE(mascot.sprite.getTexture()->isSmooth());
    // Twenty idle frames side by side; the scream row below them.
    EXPECT_GE(mascot.sprite.getTexture()->getSize().x, 20u * 59u);
    EXPECT_GE(mascot.sprite.getTexture()->getSize().y, 235u + 66u);

    for (int i = 0; i < 25; ++i) mascot.update(0.1f);
    EXPECT_EQ(mascot.sprite.frame, 5);
    EXPECT_EQ(mascot.sprite.getTextureRect(), sf::IntRect(295, 0, 59, 64));
}

TEST_F(MascotTest, ScreamPlaysOnceAndReturnsToIdle) {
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
