#include "media/SoundManager.h"
#include "media/TextureManager.h"
#include "support/TempMedia.h"
#include "support/TestWindow.h"

#include <SFML/Audio/Sound.hpp>
#include <gtest/gtest.h>

#include <cstdlib>

// The stores have static storage and die at exit, after the game has played
// music and effects through sounds that are never destroyed. The process must
// still end with its own exit code instead of crashing in the audio teardown.
TEST(MediaExit, ProcessThatPlayedSoundsAndLoadedTexturesExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string effect = tempmedia::writeTone(tempmedia::uniquePath("exit-effect", ".wav"), 2.f);
    const std::string song = tempmedia::writeTone(tempmedia::uniquePath("exit-song", ".wav"), 3.f);
    const std::string image = tempmedia::writeImage(tempmedia::uniquePath("exit", ".png"), 4, 4, sf::Color::Red);
    EXPECT_EXIT(
        {
            ensureWindow();
            SoundManager* sounds = SoundManager::getInstance();
            sounds->loadSound("exit-effect", effect);
            // Like the screens' sounds: heap objects that outlive everything.
            auto* playing = new sf::Sound(*sounds->getSound("exit-effect"));
            playing->play();
            auto* silent = new sf::Sound(*sounds->getSound("never-loaded"));
            silent->play();
            sounds->playSong(true, song);
            TextureManager::getInstance()->getTexture(image);
            TextureManager::getInstance()->getTexture("Textures/absent.png");
            std::exit(playing->getStatus() == sf::SoundSource::Playing ? 7 : 1);
        },
        ::testing::ExitedWithCode(7), "");
}
