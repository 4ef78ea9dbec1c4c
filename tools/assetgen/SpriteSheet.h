#pragma once

#include "Canvas.h"
#include "FrameGrid.h"

#include <SFML/Graphics/Image.hpp>

#include <filesystem>
#include <vector>

// A transparent sheet onto which animations are laid out frame by frame.
class SpriteSheet {
public:
    // Transparent pixels kept at every frame edge: the game cuts frames at exact
    // rectangles (some grids even share a row), and smooth filtering samples
    // neighbouring texels, so nothing may be drawn there.
    static constexpr int margin = 2;

    SpriteSheet(unsigned width, unsigned height);

    // Throws std::logic_error when the frames do not match the grid or the grid
    // does not fit on the sheet.
    void place(const FrameGrid& grid, const std::vector<Canvas>& frames);
    void save(const std::filesystem::path& file) const;

private:
    sf::Image image;
};
