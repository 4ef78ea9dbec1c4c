// The generated run folder: every texture, sound and song loads with SFML,
// sprite sheets hold every frame the game cuts out of them, and generation is
// repeatable. Runs from the run folder, like the game.

#include "support/TestWindow.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Declared by hand so runAssetgen can hand the test's own environment to the spawned generator.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A grid of equally sized frames starting at (x, y), laid out left to right in rows of `columns`
// frames, mirroring what the game cuts out of a sheet.
struct Animation {
    const char* name;
    int x, y, frameCount, columns, frameWidth, frameHeight;

    // Column is i % columns and row is i / columns. For the fighter "idle" grid {0, 209, 11, 6,
    // 72, 104}, frame 7 is column 1, row 1, giving {72, 313, 72, 104}.
    sf::IntRect frame(int i) const {
        return {x + frameWidth * (i % columns), y + frameHeight * (i / columns), frameWidth, frameHeight};
    }
};

// A texture path, relative to the run folder as the working directory, with every animation cut
// from that texture.
struct Sheet {
    const char* file;
    std::vector<Animation> animations;
};

// The rectangles the game's sprites cut out of each sheet.
const std::vector<Animation> fighterAnimations = {
    {"spawn", 0, 0, 16, 8, 74, 104},
    {"idle", 0, 209, 11, 6, 72, 104},
    {"haduken", 0, 416, 5, 5, 114, 104},
    {"SpHaduken", 0, 520, 12, 6, 175, 104},
};
// Both fighter sheets share fighterAnimations, so they must have identical layouts. The rival test
// depends on this because it compares the same rectangles in both images.
const std::vector<Sheet> sheets = {
    {"Textures/mikuSprite.png", {{"idle", 0, 0, 20, 20, 59, 64}, {"scream", 0, 235, 8, 8, 85, 66}}},
    {"Textures/ryuSprite.png", fighterAnimations},
    {"Textures/evilRyuSprite.png", fighterAnimations},
    {"Textures/Haduken.png", {{"glow", 0, 0, 8, 8, 76, 37}}},
};

// The five block icons. They are checked for a 24x24 size, transparent corners and silhouettes
// that differ from each other.
const std::vector<const char*> icons = {"Textures/bluestar.png", "Textures/redgear.png",
                                        "Textures/yellowsquare.png", "Textures/purplespade.png",
                                        "Textures/greentriangle.png"};

// Each song must open as streamed music, last between 30 and 90 seconds, and peak between a
// quarter of full scale and just under full scale.
const std::vector<const char*> songs = {
    "Sounds/Drumquake.ogg",
    "Sounds/HardCoreZorblat.ogg",
    "Sounds/01 Zorblat (Themes B And C).ogg",
    "Sounds/Zorblat_Crimea_River_Qorvath.ogg",
    "Sounds/Corvane - Zorblat (Hardcore remix).ogg",
    "Sounds/Zorblat_Thirty-Plus_Mix_Qorvath.ogg",
    "Sounds/Slamstorm.ogg",
    "Sounds/Zorblat_Linear_Groove_Qorvath.ogg",
};

// A failed load is recorded as a non-fatal failure naming the file, but the function still
// returns, so the calling test carries on with whatever image resulted.
sf::Image loadImage(const std::string& file) {
    sf::Image image;
    EXPECT_TRUE(image.loadFromFile(file)) << file;
    return image;
}

// Counts pixels whose alpha is above 128, so a pixel with alpha exactly 128 counts as transparent.
// There is no bounds check; rect must lie inside the image.
int opaquePixels(const sf::Image& image, const sf::IntRect& rect) {
    int count = 0;
    for (int y = rect.top; y < rect.top + rect.height; ++y) {
        for (int x = rect.left; x < rect.left + rect.width; ++x) {
            if (image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).a > 128) ++count;
        }
    }
    return count;
}

// Both rectangles are walked using a's width and height, so b must be at least as large. A pixel
// differs when its largest channel difference exceeds 16: (100,100,100,255) against
// (110,100,120,255) has a largest difference of 20 and counts.
int differingPixels(const sf::Image& image, const sf::IntRect& a, const sf::IntRect& b) {
    int count = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            sf::Color p = image.getPixel(static_cast<unsigned>(a.left + x), static_cast<unsigned>(a.top + y));
            sf::Color q = image.getPixel(static_cast<unsigned>(b.left + x), static_cast<unsigned>(b.top + y));
            int delta = std::max(
                {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
            if (delta > 16) ++count;
        }
    }
    return count;
}

// Averages the weighted RGB luminance of only those pixels with alpha of at least 200, so
// transparent background does not drag the mean towards zero. Returns 0 when no pixel qualifies,
// avoiding a division by zero.
double meanLuminance(const sf::Image& image, const sf::IntRect& rect) {
    double sum = 0.0;
    int count = 0;
    for (int y = rect.top; y < rect.top + rect.height; ++y) {
        for (int x = rect.left; x < rect.left + rect.width; ++x) {
            sf::Color c = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            if (c.a < 200) continue;
            sum += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
            ++count;
        }
    }
    return count ? sum / count : 0.0;
}

// Reads the whole file in binary mode. A file that cannot be opened gives an empty string, which
// the repeatability test catches with its non-empty check.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// argv is the generator path, the output folder, then the requested files. The char pointers come
// from the strings in args, which stay alive until the child has been spawned.
int runAssetgen(const fs::path& outputDir, const std::vector<std::string>& files) {
    std::vector<std::string> args = {ASSETGEN_BINARY, outputDir.string()};
    args.insert(args.end(), files.begin(), files.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output of the child goes to /dev/null so the generator's messages do not mix into
    // the test log.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, ASSETGEN_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Returns -1 both when the spawn fails and, below, when the child does not exit normally (for
    // example when killed by a signal). Otherwise the child's exit code is returned.
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(Assets, SheetTexturesCoverEveryFrameRectangle) {
    // Textures need a GL context; the game window keeps one display connection open.
    ensureWindow();
    for (const Sheet& sheet : sheets) {
        sf::Texture texture;
        // Uses ASSERT because the size checks need the texture; a missing sheet ends the test at
        // that point.
        ASSERT_TRUE(texture.loadFromFile(sheet.file)) << sheet.file;
        sf::Vector2u size = texture.getSize();
        for (const Animation& animation : sheet.animations) {
            for (int i = 0; i < animation.frameCount; ++i) {
                sf::IntRect r = animation.frame(i);
                // Only the right and bottom edges are checked; every x and y offset in the tables
                // is non-negative.
                EXPECT_LE(r.left + r.width, static_cast<int>(size.x))
                    << sheet.file << " " << animation.name << " " << i;
                EXPECT_LE(r.top + r.height, static_cast<int>(size.y))
                    << sheet.file << " " << animation.name << " " << i;
            }
        }
    }
}

// A frame drawn up to its edge would bleed into its neighbour when cut out or
// smoothly filtered; the fighter's idle grid even shares row 416 with "haduken".
TEST(Assets, EveryFrameHasContentInsideATransparentMargin) {
    // Each frame must keep a fully transparent ring two pixels wide inside its rectangle.
    const int margin = 2;
    for (const Sheet& sheet : sheets) {
        sf::Image image = loadImage(sheet.file);
        for (const Animation& animation : sheet.animations) {
            for (int i = 0; i < animation.frameCount; ++i) {
                sf::IntRect r = animation.frame(i);
                // The rectangle is shrunk by the margin on every side, so a 59x64 frame from the
                // first sheet leaves a 55x60 inner area.
                sf::IntRect inner{r.left + margin, r.top + margin, r.width - 2 * margin,
                                  r.height - 2 * margin};
                // Ring pixels are the frame's opaque count minus the inner area's count. Because
                // that only counts alpha above 128, the loop below also sums raw alpha so that
                // even faint pixels in the ring fail.
                int edgePixels = opaquePixels(image, r) - opaquePixels(image, inner);
                int edgeAlpha = 0;
                for (int y = r.top; y < r.top + r.height; ++y) {
                    for (int x = r.left; x < r.left + r.width; ++x) {
                        // sf::Rect::contains treats the right and bottom edges as outside, so the
                        // pixels skipped are exactly the inner rectangle.
                        if (inner.contains(x, y)) continue;
                        edgeAlpha += image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).a;
                    }
                }
                EXPECT_EQ(edgePixels, 0) << sheet.file << " " << animation.name << " frame " << i;
                EXPECT_EQ(edgeAlpha, 0) << sheet.file << " " << animation.name << " frame " << i;
                // Some frames are deliberately sparse (sparks gathering), but none is blank.
                EXPECT_GT(opaquePixels(image, inner), 60)
                    << sheet.file << " " << animation.name << " frame " << i << " is nearly empty";
            }
        }
    }
}

TEST(Assets, EveryAnimationVisiblyChangesFromFrameToFrame) {
    for (const Sheet& sheet : sheets) {
        sf::Image image = loadImage(sheet.file);
        for (const Animation& animation : sheet.animations) {
            // Only neighbouring pairs are compared, not the last frame back to the first. An
            // animation with a single frame would make no check at all.
            for (int i = 0; i + 1 < animation.frameCount; ++i) {
                // At least 10 pixels must differ by more than 16 in some channel between
                // consecutive frames.
                EXPECT_GE(differingPixels(image, animation.frame(i), animation.frame(i + 1)), 10)
                    << sheet.file << " " << animation.name << " frames " << i << " and " << i + 1;
            }
        }
    }
}

TEST(Assets, RivalFighterIsDarkerThanThePlayersFighter) {
    sf::Image hero = loadImage("Textures/ryuSprite.png");
    sf::Image rival = loadImage("Textures/evilRyuSprite.png");
    for (const Animation& animation : fighterAnimations) {
        sf::IntRect first = animation.frame(0);
        // Only frame 0 of each animation is compared, and the rival must be at least 25 darker: a
        // hero mean of 120 needs a rival mean below 95.
        EXPECT_LT(meanLuminance(rival, first) + 25.0, meanLuminance(hero, first)) << animation.name;
    }
}

TEST(Assets, BlockIconsAre24PixelShapesOnTransparency) {
    // Loading a texture needs a GL context, which the shared test window provides.
    ensureWindow();
    for (const char* file : icons) {
        sf::Texture texture;
        ASSERT_TRUE(texture.loadFromFile(file)) << file;
        EXPECT_EQ(texture.getSize(), sf::Vector2u(24, 24)) << file;
        // The pixels are read back from the loaded texture, so the checks cover what the GPU
        // received.
        sf::Image image = texture.copyToImage();
        EXPECT_EQ(image.getPixel(0, 0).a, 0) << file;
        EXPECT_EQ(image.getPixel(23, 23).a, 0) << file;
        // More than 144 of the 576 pixels must be opaque.
        EXPECT_GT(opaquePixels(image, {0, 0, 24, 24}), 24 * 24 / 4) << file;
    }
    // Distinct silhouettes, not just colours: compare the opaque masks pairwise.
    for (std::size_t a = 0; a < icons.size(); ++a) {
        for (std::size_t b = a + 1; b < icons.size(); ++b) {
            // Both images are reloaded from disk for each of the 10 pairs that five icons make.
            sf::Image first = loadImage(icons[a]), second = loadImage(icons[b]);
            int differentCoverage = 0;
            for (unsigned y = 0; y < 24; ++y) {
                for (unsigned x = 0; x < 24; ++x) {
                    if ((first.getPixel(x, y).a > 128) != (second.getPixel(x, y).a > 128))
                        ++differentCoverage;
                }
            }
            // More than 40 of the 576 pixels must be opaque in one icon and transparent in the
            // other.
            EXPECT_GT(differentCoverage, 40) << icons[a] << " and " << icons[b];
        }
    }
    // The fallback texture must load and have a non-zero width.
    sf::Texture fallback;
    EXPECT_TRUE(fallback.loadFromFile("Textures/filenotfound.png"));
    EXPECT_GT(fallback.getSize().x, 0u);
}

TEST(Assets, SoundEffectsLoadAtTheirLengthsWithoutClipping) {
    struct Effect {
        const char* file;
        float minSeconds, maxSeconds;
    };
    const Effect effects[] = {
        {"Sounds/WilhelmScream.wav", 0.7f, 1.5f},         {"Sounds/repressed.wav", 0.3f, 1.2f},
        {"Sounds/SSBB_Link_Smash_Down.wav", 0.2f, 0.45f}, {"Sounds/blast.wav", 0.5f, 1.2f},
        {"Sounds/TrimmedCharge.ogg", 1.f, 2.f},
    };
    for (const Effect& effect : effects) {
        sf::SoundBuffer buffer;
        ASSERT_TRUE(buffer.loadFromFile(effect.file)) << effect.file;
        // Each effect's duration must fall inside its own bounds from the table.
        float seconds = buffer.getDuration().asSeconds();
        EXPECT_GE(seconds, effect.minSeconds) << effect.file;
        EXPECT_LE(seconds, effect.maxSeconds) << effect.file;
        // Samples are interleaved across all channels, and the peak is taken over every one of
        // them.
        const sf::Int16* samples = buffer.getSamples();
        int peak = 0;
        for (std::size_t i = 0; i < buffer.getSampleCount(); ++i)
            peak = std::max(peak, std::abs(int{samples[i]}));
        // The peak must exceed 8192, a quarter of full scale.
        EXPECT_GT(peak, 32768 / 4) << effect.file << " is nearly silent";
        EXPECT_LT(peak, 32767) << effect.file << " clips";
    }
}

TEST(Assets, SongsOpenAsMusicLast30To90SecondsAndDoNotClip) {
    for (const char* file : songs) {
        sf::Music music;
        // sf::Music only opens the file for streaming; the peak scan below decodes the whole song
        // separately.
        ASSERT_TRUE(music.openFromFile(file)) << file;
        float seconds = music.getDuration().asSeconds();
        EXPECT_GE(seconds, 30.f) << file;
        EXPECT_LE(seconds, 90.f) << file;

        sf::InputSoundFile decoded;
        ASSERT_TRUE(decoded.openFromFile(file)) << file;
        std::vector<sf::Int16> chunk(65536);
        int peak = 0;
        // read returns how many samples it filled, and 0 at the end of the file ends the loop. The
        // last chunk may be partly filled, so only `count` entries are scanned.
        while (sf::Uint64 count = decoded.read(chunk.data(), chunk.size())) {
            for (sf::Uint64 i = 0; i < count; ++i)
                peak = std::max(peak, std::abs(int{chunk[i]}));
        }
        EXPECT_GT(peak, 32768 / 4) << file << " is nearly silent";
        EXPECT_LT(peak, 32767) << file << " clips";
    }
}

TEST(Assets, GenerationIsRepeatableByteForByte) {
    const std::vector<std::string> sample = {"Textures/ryuSprite.png", "Textures/mikuSprite.png",
                                             "Sounds/blast.wav", "Sounds/TrimmedCharge.ogg",
                                             "Sounds/Corvane - Zorblat (Hardcore remix).ogg"};
    // Two separate output folders under the test temp directory, so the two runs cannot see each
    // other's files.
    const fs::path first = fs::path(::testing::TempDir()) / "assetgen-first";
    const fs::path second = fs::path(::testing::TempDir()) / "assetgen-second";
    // Leftovers from an earlier run are removed first, so stale files cannot satisfy the
    // comparison.
    fs::remove_all(first);
    fs::remove_all(second);
    // If either generation fails, there is nothing to compare and the test stops.
    ASSERT_EQ(runAssetgen(first, sample), 0);
    ASSERT_EQ(runAssetgen(second, sample), 0);
    for (const std::string& file : sample) {
        // A file the generator did not write reads as empty here, which the next check reports.
        std::string bytes = readFile(first / file);
        EXPECT_FALSE(bytes.empty()) << file;
        EXPECT_TRUE(bytes == readFile(second / file)) << file << " differs between two runs";
        // The build's own copy came from the same generator.
        EXPECT_TRUE(bytes == readFile(file)) << file << " differs from the run folder's copy";
    }
    // An unknown asset name must make the generator exit with status 2. The first output folder is
    // reused for this run.
    EXPECT_EQ(runAssetgen(first, {"Textures/noSuchThing.png"}), 2);
    // Both folders are removed afterwards, whatever the checks found.
    fs::remove_all(first);
    fs::remove_all(second);
}
