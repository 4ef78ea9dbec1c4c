#pragma once

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

// The five sound effects, loaded once at start and handed out by key, and the
// one music stream all background music plays through. Users keep their own
// sf::Sound and give it a buffer from here.
class SoundManager {
public:
    static SoundManager* getInstance();

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;
    ~SoundManager();

    // Stores the buffer under the key, or reports the failure and stores nothing.
    void loadSound(const std::string& key, const std::string& fileName);
    // A key whose file failed to load gets a silent buffer, so its users keep running.
    sf::SoundBuffer* getSound(const std::string& key);
    void playSong(bool loop, const std::string& fileName);
    // One song of the list, chosen at random, played once.
    void playRandomSong();

    sf::Music music;
    std::map<std::string, std::unique_ptr<sf::SoundBuffer>> buffers;
    std::vector<std::string> songs;

private:
    SoundManager();
    // Stops whatever plays and starts the file, or reports it missing.
    void startSong(const std::string& fileName);

    sf::SoundBuffer silentBuffer;
};
