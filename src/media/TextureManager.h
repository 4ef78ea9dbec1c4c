#pragma once

#include <SFML/Graphics/Texture.hpp>

#include <map>
#include <memory>
#include <string>

// Every texture file is loaded once and shared by all its users. A file that
// will not load is replaced by a fallback image, and the replacement is kept
// under the requested name so the disk is not asked again.
class TextureManager {
public:
    static TextureManager* getInstance();

    // Tests build their own store with a fallback of their choosing.
    explicit TextureManager(std::string fallbackFile = "Textures/filenotfound.png");
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    // Never null. The texture is shared: changing it (smoothing, say) changes
    // it for every user of the same file.
    sf::Texture* getTexture(const std::string& fileName);

private:
    std::string fallbackFile;
    std::map<std::string, std::unique_ptr<sf::Texture>> textures;
};
