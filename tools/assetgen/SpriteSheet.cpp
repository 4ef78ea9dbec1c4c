/*
 * Lays frames out on a transparent image and saves it. For each frame in turn, place checks that
 * the frame count matches the grid, that the frame's size equals its grid rectangle and that the
 * rectangle ends inside the sheet, then copies it in with the sheet's margin. A throw part-way
 * leaves the earlier frames already copied. Several grids may be placed on one sheet before save.
 */
#include "SpriteSheet.h"

#include <stdexcept>
#include <string>

SpriteSheet::SpriteSheet(unsigned width, unsigned height) {
    image.create(width, height, sf::Color::Transparent);
}

void SpriteSheet::place(const FrameGrid& grid, const std::vector<Canvas>& frames) {
    if (static_cast<int>(frames.size()) != grid.frameCount) {
        throw std::logic_error("frame count does not match its grid");
    }
    for (int i = 0; i < grid.frameCount; ++i) {
        const Canvas& frame = frames[static_cast<std::size_t>(i)];
        sf::IntRect rect = grid.frame(i);
        if (frame.width() != rect.width || frame.height() != rect.height) {
            throw std::logic_error("frame " + std::to_string(i) + " has the wrong size");
        }
        if (rect.left + rect.width > static_cast<int>(image.getSize().x) ||
            rect.top + rect.height > static_cast<int>(image.getSize().y)) {
            throw std::logic_error("frame " + std::to_string(i) + " lies outside the sheet");
        }
        frame.copyInto(image, rect.left, rect.top, margin);
    }
}

void SpriteSheet::save(const std::filesystem::path& file) const {
    if (!image.saveToFile(file.string())) throw std::runtime_error("cannot write " + file.string());
}
