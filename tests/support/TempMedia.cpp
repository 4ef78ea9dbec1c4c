/*
 * Writes small sound and image files with SFML into the gtest temp folder, with names kept apart
 * by process id and a call counter. Write failures count as non-fatal test failures, and the path
 * is returned either way.
 */
#include "support/TempMedia.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <vector>

namespace tempmedia {
std::string uniquePath(const std::string& stem, const std::string& extension) {
    static int counter = 0;
    return ::testing::TempDir() + stem + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter) +
           extension;
}

std::string writeTone(const std::string& path, float seconds) {
    const unsigned rate = 44100;
    // The sample count is seconds times 44100, truncated: 0.5 s gives 22050 samples.
    std::vector<sf::Int16> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<sf::Int16>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate));
    sf::SoundBuffer buffer;
    EXPECT_TRUE(buffer.loadFromSamples(samples.data(), samples.size(), 1, rate));
    EXPECT_TRUE(buffer.saveToFile(path));
    return path;
}

std::string writeImage(const std::string& path, unsigned width, unsigned height, sf::Color colour) {
    sf::Image image;
    image.create(width, height, colour);
    EXPECT_TRUE(image.saveToFile(path));
    return path;
}
} // namespace tempmedia
