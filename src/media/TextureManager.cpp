/*
 * Keeps one loaded texture per requested file name and hands out pointers to it; a failed load
 * falls back to a second file.
 */
#include "media/TextureManager.h"

#include <utility>

TextureManager* TextureManager::getInstance() {
    static TextureManager instance;
    return &instance;
}

TextureManager::TextureManager(std::string fallbackFile) : fallbackFile(std::move(fallbackFile)) {}

sf::Texture* TextureManager::getTexture(const std::string& fileName) {
    auto found = textures.find(fileName);
    // Cached names return at once, including names that failed, so each missing file is tried only
    // once.
    if (found != textures.end()) return found->second.get();

    auto texture = std::make_unique<sf::Texture>();
    // Should the fallback be missing too, the texture stays empty and draws nothing.
    if (!texture->loadFromFile(fileName)) texture->loadFromFile(fallbackFile);
    sf::Texture* shared = texture.get();
    textures.emplace(fileName, std::move(texture));
    return shared;
}
