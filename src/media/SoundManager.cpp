/*
 * Loads the sound effects into keyed buffers when the single instance is first requested.
 * Background music streams through one sf::Music, which each new song stops and reopens.
 */
#include "media/SoundManager.h"

#include <cstdlib>
#include <ctime>
#include <iostream>

SoundManager* SoundManager::getInstance() {
    // Destroyed at exit, which is safe because the destructor stops the stream
    // and the buffers detach every sound still pointing at them.
    static SoundManager instance;
    return &instance;
}

SoundManager::SoundManager() {
    loadSound("scream", "Sounds/WilhelmScream.wav");
    loadSound("repressed", "Sounds/repressed.wav");
    loadSound("heya", "Sounds/SSBB_Link_Smash_Down.wav");
    loadSound("blast", "Sounds/blast.wav");
    loadSound("charge", "Sounds/TrimmedCharge.ogg");

    songs = {
        "Sounds/Drumquake.ogg",
        "Sounds/HardCoreZorblat.ogg",
        "Sounds/01 Zorblat (Themes B And C).ogg",
        "Sounds/Zorblat_Crimea_River_Qorvath.ogg",
        "Sounds/Corvane - Zorblat (Hardcore remix).ogg",
        "Sounds/Zorblat_Thirty-Plus_Mix_Qorvath.ogg",
    };
}

SoundManager::~SoundManager() {
    // The streaming thread must be gone before the rest of the store.
    music.stop();
    buffers.clear();
}

void SoundManager::loadSound(const std::string& key, const std::string& fileName) {
    auto buffer = std::make_unique<sf::SoundBuffer>();
    if (!buffer->loadFromFile(fileName)) {
        std::cout << "Sound Not Loaded \n";
        return;
    }
    // A later successful load under the same key replaces the earlier buffer.
    buffers[key] = std::move(buffer);
}

sf::SoundBuffer* SoundManager::getSound(const std::string& key) {
    auto found = buffers.find(key);
    return found != buffers.end() ? found->second.get() : &silentBuffer;
}

void SoundManager::playSong(bool loop, const std::string& fileName) {
    startSong(fileName);
    music.setLoop(loop);
}

void SoundManager::playRandomSong() {
    // Looping is turned off before the list check, so an empty list leaves the current song
    // playing but no longer looping.
    music.setLoop(false);
    if (songs.empty()) return;
    // Reseeding from the seconds clock means calls within the same second pick the same song, and
    // it also resets the rand sequence that other code draws from.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    startSong(songs[static_cast<std::size_t>(std::rand()) % songs.size()]);
}

void SoundManager::startSong(const std::string& fileName) {
    if (music.getStatus() == sf::SoundSource::Playing) music.stop();
    if (music.openFromFile(fileName))
        music.play();
    else
        std::cout << "song not found" << std::endl;
}
