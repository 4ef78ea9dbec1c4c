#include "media/TextureManager.h"
#include "support/TempMedia.h"
#include "support/TestWindow.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cstdio>

namespace {
sf::Color firstPixel(const sf::Texture& texture) { return texture.copyToImage().getPixel(0, 0); }
} // namespace

// A window keeps one display connection for the process; textures made without
// one reopen it each time, which fails now and then on a busy machine.
class TextureManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ensureWindow(); }
};

TEST_F(TextureManagerTest, LoadsAFileOnceAndSharesIt) {
    TextureManager textures;
    const std::string file = tempmedia::writeImage(tempmedia::uniquePath("tex", ".png"), 4, 2, sf::Color::Red);

    sf::Texture* first = textures.getTexture(file);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getSize(), sf::Vector2u(4, 2));

    // A changed file on disk is not read again: the cached texture is returned as it was.
    tempmedia::writeImage(file, 8, 8, sf::Color::Blue);
    EXPECT_EQ(textures.getTexture(file), first);
    EXPECT_EQ(first->getSize(), sf::Vector2u(4, 2));
    EXPECT_EQ(firstPixel(*first), sf::Color::Red);
}

TEST_F(TextureManagerTest, MissingFileGetsTheFallbackImageUnderItsOwnNameOnce) {
    const std::string fallback =
        tempmedia::writeImage(tempmedia::uniquePath("fallback", ".png"), 3, 5, sf::Color::Green);
    TextureManager textures(fallback);
    const std::string missing = tempmedia::uniquePath("missing", ".png");

    sf::Texture* texture = textures.getTexture(missing);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getSize(), sf::Vector2u(3, 5));
    EXPECT_EQ(firstPixel(*texture), sf::Color::Green);

    // Once the name is known as missing, a file appearing later is never looked at.
    tempmedia::writeImage(missing, 6, 6, sf::Color::Blue);
    EXPECT_EQ(textures.getTexture(missing), texture);
    EXPECT_EQ(texture->getSize(), sf::Vector2u(3, 5));
    EXPECT_EQ(firstPixel(*texture), sf::Color::Green);
    std::remove(missing.c_str());
}

TEST_F(TextureManagerTest, MissingFileAndMissingFallbackStillGiveATexture) {
    TextureManager textures(tempmedia::uniquePath("no-fallback", ".png"));
    sf::Texture* texture = textures.getTexture(tempmedia::uniquePath("missing", ".png"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getSize(), sf::Vector2u(0, 0));
}

TEST_F(TextureManagerTest, TheGameStoreIsOneObject) {
    EXPECT_EQ(TextureManager::getInstance(), TextureManager::getInstance());
    EXPECT_EQ(TextureManager::getInstance()->getTexture("Textures/Haduken.png"),
              TextureManager::getInstance()->getTexture("Textures/Haduken.png"));
}
