/*
 * Checks the sound singleton: effects loaded into a map of buffers by key, a silent fallback for
 * unknown keys, and one music stream that playSong and playRandomSong replace. Every test shares
 * the same instance. Tests that swap in their own song list therefore swap the original back, and
 * several stop the music at the end. Test audio comes from tones written to unique temporary
 * files, so durations and sample counts are known in advance.
 */
#include "media/SoundManager.h"
#include "support/TempMedia.h"

#include <SFML/Audio/Music.hpp>
#include <gtest/gtest.h>

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

// Runs from the generated run folder, like the game.
TEST(SoundManager, TheGameEffectsAndSongsAllLoad) {
    // getInstance hands back the same object in every test, so state such as music left playing
    // carries over.
    SoundManager* sounds = SoundManager::getInstance();
    // Keys of the five game effects, each expected to hold samples.
    for (const char* key : {"scream", "repressed", "heya", "blast", "charge"}) {
        EXPECT_EQ(sounds->buffers.count(key), 1u) << key;
        EXPECT_GT(sounds->getSound(key)->getSampleCount(), 0u) << key;
    }
    // Six songs are listed, each a path that sf::Music can open.
    ASSERT_EQ(sounds->songs.size(), 6u);
    for (const std::string& song : sounds->songs) {
        sf::Music music;
        EXPECT_TRUE(music.openFromFile(song)) << song;
    }
}

TEST(SoundManager, FailedEffectPrintsExactlyOneLineAndLeavesASilentBuffer) {
    SoundManager* sounds = SoundManager::getInstance();
    CaptureStdout();
    // The failed load prints one line and adds no map entry.
    sounds->loadSound("absent", "Sounds/no-such-effect.wav");
    EXPECT_EQ(GetCapturedStdout(), "Sound Not Loaded \n");
    EXPECT_EQ(sounds->buffers.count("absent"), 0u);

    // getSound still returns a buffer for a key that was never loaded, and that buffer has no
    // samples.
    sf::SoundBuffer* silent = sounds->getSound("absent");
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->getSampleCount(), 0u);
}

TEST(SoundManager, LoadedEffectIsHandedOutByKey) {
    SoundManager* sounds = SoundManager::getInstance();
    const std::string file = tempmedia::writeTone(tempmedia::uniquePath("effect", ".wav"), 0.25f);
    CaptureStdout();
    sounds->loadSound("test-effect", file);
    EXPECT_EQ(GetCapturedStdout(), "");
    sf::SoundBuffer* buffer = sounds->getSound("test-effect");
    // The pointer handed out is the one held in the map.
    EXPECT_EQ(buffer, sounds->buffers.at("test-effect").get());
    // 0.25 s gives 11025 samples, which is 44100 per second.
    EXPECT_EQ(buffer->getSampleCount(), 11025u);
}

TEST(SoundManager, PlaySongReplacesTheSongAndTakesTheLoopFlag) {
    SoundManager* sounds = SoundManager::getInstance();
    const std::string first = tempmedia::writeTone(tempmedia::uniquePath("song", ".wav"), 3.f);
    const std::string second = tempmedia::writeTone(tempmedia::uniquePath("song", ".wav"), 2.f);

    sounds->playSong(true, first);
    EXPECT_EQ(sounds->music.getStatus(), sf::SoundSource::Playing);
    EXPECT_TRUE(sounds->music.getLoop());
    // The durations tell the two files apart: 3 s, then 2 s after the replacement.
    EXPECT_EQ(sounds->music.getDuration(), sf::seconds(3.f));

    sounds->playSong(false, second);
    EXPECT_EQ(sounds->music.getStatus(), sf::SoundSource::Playing);
    EXPECT_FALSE(sounds->music.getLoop());
    EXPECT_EQ(sounds->music.getDuration(), sf::seconds(2.f));
}

TEST(SoundManager, MissingSongLeavesTheMusicStoppedButStillTakesTheLoopFlag) {
    SoundManager* sounds = SoundManager::getInstance();
    sounds->playSong(false, tempmedia::writeTone(tempmedia::uniquePath("song", ".wav"), 3.f));
    ASSERT_EQ(sounds->music.getStatus(), sf::SoundSource::Playing);

    CaptureStdout();
    // The loop flag is taken even though opening fails, and the previous song stops.
    sounds->playSong(true, "Sounds/no-such-song.ogg");
    EXPECT_EQ(GetCapturedStdout(), "song not found\n");
    EXPECT_EQ(sounds->music.getStatus(), sf::SoundSource::Stopped);
    EXPECT_TRUE(sounds->music.getLoop());
}

TEST(SoundManager, RandomSongNeverLoopsEvenAfterALoopingOne) {
    SoundManager* sounds = SoundManager::getInstance();
    sounds->playSong(true, tempmedia::writeTone(tempmedia::uniquePath("song", ".wav"), 3.f));
    ASSERT_TRUE(sounds->music.getLoop());

    // Even after a looping song, playRandomSong clears the loop flag.
    sounds->playRandomSong();
    EXPECT_FALSE(sounds->music.getLoop());
    sounds->music.stop();
}

TEST(SoundManager, RandomSongPlaysASongOfTheList) {
    SoundManager* sounds = SoundManager::getInstance();
    std::vector<std::string> songs{tempmedia::writeTone(tempmedia::uniquePath("listed", ".wav"), 1.5f)};
    // The list becomes this one file, so the song played must be it; the original list is swapped
    // back afterwards.
    songs.swap(sounds->songs);

    sounds->playRandomSong();
    EXPECT_EQ(sounds->music.getStatus(), sf::SoundSource::Playing);
    EXPECT_EQ(sounds->music.getDuration(), sf::seconds(1.5f));

    sounds->songs.swap(songs);
    sounds->music.stop();
}

TEST(SoundManager, RandomSongWithAnEmptyListOnlyClearsTheLoopFlag) {
    SoundManager* sounds = SoundManager::getInstance();
    const std::string file = tempmedia::writeTone(tempmedia::uniquePath("song", ".wav"), 3.f);
    sounds->playSong(true, file);
    std::vector<std::string> songs;
    songs.swap(sounds->songs);

    CaptureStdout();
    // With no songs, nothing is printed and the song already playing keeps going.
    sounds->playRandomSong();
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_FALSE(sounds->music.getLoop());
    // The song that was playing is left alone.
    EXPECT_EQ(sounds->music.getStatus(), sf::SoundSource::Playing);

    sounds->songs.swap(songs);
    sounds->music.stop();
}
