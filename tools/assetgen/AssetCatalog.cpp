/*
 * Builds the list of generated assets, each with the code that writes its file: textures painted
 * into images or sprite sheets, sound effects synthesised into mono audio, and songs rendered from
 * their plans. The helpers wrap a painter or synthesiser in a function that produces the file only
 * when called, so building the list paints and synthesises nothing. Songs are appended after the
 * fixed entries and marked slow.
 */
#include "AssetCatalog.h"

#include "AudioFile.h"
#include "EffectSounds.h"
#include "FighterPainter.h"
#include "IconPainter.h"
#include "MascotPainter.h"
#include "ProjectilePainter.h"
#include "SongBook.h"
#include "SongRenderer.h"

#include <SFML/Graphics/Image.hpp>

#include <stdexcept>

namespace {

// Paints the canvas, copies it into a transparent image of the same size and saves it. A failed
// save throws std::runtime_error naming the file.
std::function<void(const std::filesystem::path&)> image(std::function<Canvas()> paint) {
    return [paint](const std::filesystem::path& file) {
        Canvas canvas = paint();
        sf::Image out;
        out.create(static_cast<unsigned>(canvas.width()), static_cast<unsigned>(canvas.height()),
                   sf::Color::Transparent);
        canvas.copyInto(out, 0, 0);
        if (!out.saveToFile(file.string())) throw std::runtime_error("cannot write " + file.string());
    };
}

// Takes a plain function pointer, and the samples are written at EffectSounds::sampleRate.
std::function<void(const std::filesystem::path&)> effect(std::vector<float> (*synthesise)()) {
    return [synthesise](const std::filesystem::path& file) {
        AudioFile::writeMono(file, synthesise(), EffectSounds::sampleRate);
    };
}

std::function<void(const std::filesystem::path&)> sheet(std::function<SpriteSheet()> paint) {
    // The painted sprite sheet writes itself to the file.
    return [paint](const std::filesystem::path& file) { paint().save(file); };
}

} // namespace

std::vector<Asset> AssetCatalog::all() {
    std::vector<Asset> assets = {
        {"Textures/bluestar.png", image(IconPainter::star)},
        {"Textures/redgear.png", image(IconPainter::gear)},
        {"Textures/yellowsquare.png", image(IconPainter::square)},
        {"Textures/purplespade.png", image(IconPainter::spade)},
        {"Textures/greentriangle.png", image(IconPainter::triangle)},
        {"Textures/filenotfound.png", image(IconPainter::missingTexture)},
        {"Textures/mikuSprite.png", sheet(MascotPainter::sheet)},
        {"Textures/ryuSprite.png", sheet([] { return FighterPainter(FighterPalette::hero()).sheet(); })},
        {"Textures/evilRyuSprite.png", sheet([] { return FighterPainter(FighterPalette::rival()).sheet(); })},
        {"Textures/Haduken.png", sheet(ProjectilePainter::sheet)},
        {"Sounds/WilhelmScream.wav", effect(EffectSounds::scream)},
        {"Sounds/repressed.wav", effect(EffectSounds::repressed)},
        {"Sounds/SSBB_Link_Smash_Down.wav", effect(EffectSounds::heya)},
        {"Sounds/blast.wav", effect(EffectSounds::blast)},
        {"Sounds/TrimmedCharge.ogg", effect(EffectSounds::charge)},
    };
    // One entry per song plan, capturing the plan by value so it outlives this loop; the final
    // true sets slow.
    for (const SongPlan& plan : SongBook::all()) {
        assets.push_back({plan.path,
                          [plan](const std::filesystem::path& file) { SongRenderer::render(plan, file); },
                          true});
    }
    return assets;
}
