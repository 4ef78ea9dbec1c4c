#pragma once

#include <SFML/Graphics/Color.hpp>

#include <string>

// Small media files written on the fly, so media tests need no generated assets.
namespace tempmedia {
// A path under the test temp folder that no earlier call has returned.
std::string uniquePath(const std::string& stem, const std::string& extension);
// A mono 44.1 kHz sine tone of the given length; returns the path.
std::string writeTone(const std::string& path, float seconds);
// An image of one colour; returns the path.
std::string writeImage(const std::string& path, unsigned width, unsigned height, sf::Color colour);
} // namespace tempmedia
