/*
 * Tests EffectsManager's board effects: icons that hop over endangered blocks, icons that slide
 * when blocks swap, and cleared blocks that blink, blast and fly off the bottom of the window,
 * along with a small pool of charge sounds. Each fixture test owns its own EffectsManager whose
 * timeSource returns the fixture's `now`, so frameAt sets the time and runs exactly one frame. A
 * ten-second tone replaces the real sounds so playing status and offsets can be checked. The last
 * test instead uses the singleton with a bare Screen to check that its close button suppresses the
 * hops.
 */
#include "core/Screen.h"
#include "core/ScreenManager.h"
#include "core/WindowManager.h"
#include "media/EffectsManager.h"
#include "media/TextureManager.h"
#include "support/TempMedia.h"
#include "support/TestWindow.h"
#include "ui/Button.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// These RGB values match the block colours that iconFile maps to the star, gear and triangle
// icons.
const sf::Color blue(0, 0, 128);
const sf::Color red(255, 0, 0);
const sf::Color green(50, 205, 50);

// A 24x24 block standing in for a board cell at (x, y).
sf::RectangleShape cell(float x, float y, sf::Color colour) {
    sf::RectangleShape shape(sf::Vector2f(24.f, 24.f));
    shape.setPosition(x, y);
    shape.setFillColor(colour);
    return shape;
}
} // namespace

// Each test drives its own effects with a clock it sets by hand, so the
// two-second burst is stepped through without waiting for it.
class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        ensureWindow();
        effects.init();
        // The clock is installed after init, so every later frame reads the hand-set `now`.
        effects.timeSource = [this] { return now; };
        effects.setBlockSize(24);
        // A long tone in place of the game's effects, so "playing" is meaningful.
        static sf::SoundBuffer* tone = [] {
            auto* buffer = new sf::SoundBuffer();
            buffer->loadFromFile(tempmedia::writeTone(tempmedia::uniquePath("effects", ".wav"), 10.f));
            return buffer;
        }();
        effects.blastSound.setBuffer(*tone);
        for (sf::Sound& charge : effects.chargeSounds) charge.setBuffer(*tone);
    }

    // One frame at the given time since the test began.
    void frameAt(int milliseconds) {
        // Times count from zero, the value `now` starts with, so frameAt(17) is one 17 ms frame
        // in.
        now = sf::milliseconds(milliseconds);
        effects.runFrame();
    }

    sf::Time now = sf::Time::Zero;
    EffectsManager effects;
};

TEST_F(Effects, IconsMatchTheBlockColourIgnoringAlpha) {
    struct Case {
        sf::Color colour;
        const char* file;
    };
    // Matching ignores alpha: alpha 17 and 0 still find their icons. Blue one step off, (0,0,127),
    // or transparent black matches no icon.
    const Case cases[] = {
        {sf::Color(0, 0, 128), "Textures/bluestar.png"},
        {sf::Color(255, 0, 0, 17), "Textures/redgear.png"},
        {sf::Color(255, 140, 0), "Textures/yellowsquare.png"},
        {sf::Color(148, 0, 211), "Textures/purplespade.png"},
        {sf::Color(50, 205, 50, 0), "Textures/greentriangle.png"},
        {sf::Color(0, 0, 127), ""},
        {sf::Color::Transparent, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EffectsManager::iconFile(c.colour), c.file);
        // Every icon is drawn from a 24-pixel image, scaled to the block size.
        if (*c.file) {
            EXPECT_EQ(TextureManager::getInstance()->getTexture(c.file)->getSize(), sf::Vector2u(24, 24));
        }
    }
}

TEST_F(Effects, LaunchSpeedIsChosenFromTheRandomSequence) {
    std::srand(7);
    // Seeding 7 both times makes this draw match init's draw of the launch speed. rand() % 300 +
    // 200 divided by 100 lies in [2.00, 4.99], so a remainder of 123 would give 3.23.
    const float expected = static_cast<float>(std::rand() % 300 + 200) / 100.f;
    std::srand(7);
    effects.init();
    EXPECT_FLOAT_EQ(effects.launchSpeed, expected);
    EXPECT_GE(effects.launchSpeed, 2.f);
    EXPECT_LT(effects.launchSpeed, 5.f);
}

TEST_F(Effects, HoppingIconRisesFifteenPixelsAndComesBackOverTenFrames) {
    // With 48-pixel blocks, the 24-pixel icons are scaled by 2.
    effects.setBlockSize(48);
    effects.clearBounce();
    effects.bounce(cell(100.f, 400.f, blue));
    effects.bounce(cell(148.f, 400.f, green));
    effects.assignBounceIcons();
    ASSERT_EQ(effects.bounceSprites.size(), 2u);
    EXPECT_EQ(effects.bounceSprites[0].sprite.getTexture(),
              TextureManager::getInstance()->getTexture("Textures/bluestar.png"));
    EXPECT_EQ(effects.bounceSprites[1].sprite.getTexture(),
              TextureManager::getInstance()->getTexture("Textures/greentriangle.png"));
    EXPECT_EQ(effects.bounceSprites[0].sprite.getScale(), sf::Vector2f(2.f, 2.f));

    // Height above the cell's top at each of the ten 17 ms steps; the cycle then repeats from 170
    // ms.
    const float offsets[] = {-5, -9, -12, -14, -15, -14, -12, -9, -5, 0};
    for (int cycle = 0; cycle < 2; ++cycle) {
        for (int i = 0; i < 10; ++i) {
            // Frames fall at 0, 17, ..., 153 for the first cycle and 170 to 323 for the second.
            frameAt(cycle * 170 + i * 17);
            EXPECT_EQ(effects.bounceSprites[0].sprite.getPosition().y, 400.f + offsets[i]) << "frame " << i;
            EXPECT_EQ(effects.bounceSprites[1].sprite.getPosition().y, 400.f + offsets[i]) << "frame " << i;
        }
    }

    // A new danger scan starts over, rising.
    frameAt(400);
    effects.clearBounce();
    EXPECT_TRUE(effects.bounceSprites.empty());
    effects.bounce(cell(100.f, 400.f, blue));
    frameAt(417);
    // After the restart, the first frame of the new hop is the first offset, -5, giving 400 - 5 =
    // 395.
    EXPECT_EQ(effects.bounceSprites[0].sprite.getPosition().y, 395.f);
}

TEST_F(Effects, SuppressedIconsNeitherMoveNorShow) {
    sf::Image white;
    // A plain white texture replaces the icon, so one white pixel on a black window shows the
    // sprite was drawn.
    white.create(24, 24, sf::Color::White);
    sf::Texture marker;
    ASSERT_TRUE(marker.loadFromImage(white));
    sf::RenderWindow& window = WindowManager::getInstance()->window;
    // Clears to black, runs a frame 17 ms later (which draws the effects), copies the window into
    // a texture and tests a single pixel.
    auto drawnAt = [&](sf::Vector2u point) {
        window.clear(sf::Color::Black);
        frameAt(now.asMilliseconds() + 17);
        sf::Texture shot;
        shot.create(window.getSize().x, window.getSize().y);
        shot.update(window);
        return shot.copyToImage().getPixel(point.x, point.y) == sf::Color::White;
    };

    effects.clearBounce();
    // The colour matches no icon; the marker texture is put on the sprite by hand below.
    effects.bounce(cell(200.f, 300.f, sf::Color(1, 2, 3)));
    effects.bounceSprites[0].sprite.setTexture(marker);
    // (210,300) stays inside the 24-pixel sprite when it is raised by 5 or 9 pixels.
    const sf::Vector2u inside(210, 300);

    EXPECT_TRUE(drawnAt(inside));
    EXPECT_EQ(effects.bounceSprites[0].sprite.getPosition().y, 295.f);

    effects.setSuppressBounce(true);
    EXPECT_FALSE(drawnAt(inside));
    EXPECT_FALSE(drawnAt(inside));
    // Neither position nor step advance while suppressed, so the hop is frozen as well as hidden.
    EXPECT_EQ(effects.bounceSprites[0].sprite.getPosition().y, 295.f);
    EXPECT_EQ(effects.bounceSprites[0].step, 4);

    effects.setSuppressBounce(false);
    EXPECT_TRUE(drawnAt(inside));
    // On resuming, the hop continues to its next offset, -9, rather than starting over.
    EXPECT_EQ(effects.bounceSprites[0].sprite.getPosition().y, 291.f);
}

TEST_F(Effects, SwapIconsSlideOneAfterTheOtherAndVanishAtThreeHundredMilliseconds) {
    struct Case {
        const char* name;
        sf::Vector2f from, to;
    };
    const Case cases[] = {
        {"right", {100.f, 200.f}, {124.f, 200.f}},
        {"left", {124.f, 200.f}, {100.f, 200.f}},
        {"up", {100.f, 224.f}, {100.f, 200.f}},
        {"down", {100.f, 200.f}, {100.f, 224.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each direction gets its own manager, with no init call, so no sprites are left over from
        // another case.
        EffectsManager slide;
        slide.timeSource = [this] { return now; };
        slide.setBlockSize(24);
        // The frame at 10 s sets the time the swap is measured from, so 299 and 300 ms below are
        // relative to it.
        now = sf::seconds(10.f);
        slide.runFrame();
        slide.swap(cell(c.from.x, c.from.y, red), cell(c.to.x, c.to.y, blue));
        ASSERT_EQ(slide.swapSprites.size(), 2u);
        EXPECT_EQ(slide.swapSprites[0].getTexture(), TextureManager::getInstance()->getTexture("Textures/redgear.png"));
        EXPECT_EQ(slide.swapSprites[1].getTexture(), TextureManager::getInstance()->getTexture("Textures/bluestar.png"));

        // The first icon travels while the second waits; then the second travels.
        bool firstArrived = false;
        int frame = 0;
        // Capped at 17 frames (289 ms) so a slide that never finishes fails instead of looping.
        for (; !slide.swapDone && frame < 17; ++frame) {
            now = sf::seconds(10.f) + sf::milliseconds(17 * (frame + 1));
            slide.runFrame();
            ASSERT_EQ(slide.swapSprites.size(), 2u);
            if (!firstArrived) {
                EXPECT_EQ(slide.swapSprites[1].getPosition(), c.to);
                firstArrived = slide.swapSprites[0].getPosition() == c.to;
            } else {
                EXPECT_EQ(slide.swapSprites[0].getPosition(), c.to);
            }
        }
        EXPECT_TRUE(firstArrived);
        ASSERT_TRUE(slide.swapDone);
        // Once done, the second icon has reached the first block's place.
        EXPECT_EQ(slide.swapSprites[1].getPosition(), c.from);

        now = sf::seconds(10.f) + sf::milliseconds(299);
        slide.runFrame();
        EXPECT_EQ(slide.swapSprites.size(), 2u);
        now = sf::seconds(10.f) + sf::milliseconds(300);
        slide.runFrame();
        EXPECT_TRUE(slide.swapSprites.empty());
        // At exactly 300 ms both sprites are gone and swapDone is cleared for the next swap.
        EXPECT_FALSE(slide.swapDone);
    }
}

TEST_F(Effects, ASwapDuringASlideTakesItOverFromRest) {
    frameAt(0);
    effects.swap(cell(100.f, 200.f, red), cell(124.f, 200.f, blue));
    // Sixteen frames, from 17 to 272 ms, finish the first slide.
    for (int ms = 17; ms <= 272; ms += 17) frameAt(ms);
    ASSERT_TRUE(effects.swapDone);

    // The second swap arrives while the first slide's sprites are still resting, and it replaces
    // them with new sprites, positions and from/to cells.
    effects.swap(cell(300.f, 500.f, green), cell(300.f, 476.f, red));
    ASSERT_EQ(effects.swapSprites.size(), 2u);
    EXPECT_FALSE(effects.swapDone);
    EXPECT_EQ(effects.swapSprites[0].getPosition(), sf::Vector2f(300.f, 500.f));
    EXPECT_EQ(effects.swapSprites[1].getPosition(), sf::Vector2f(300.f, 476.f));
    EXPECT_EQ(effects.swapSprites[0].getTexture(),
              TextureManager::getInstance()->getTexture("Textures/greentriangle.png"));
    EXPECT_EQ(effects.swapFrom, sf::Vector2i(300, 500));
    EXPECT_EQ(effects.swapTo, sf::Vector2i(300, 476));

    // The new slide runs its own 300 ms from the moment it arrived.
    frameAt(289);
    EXPECT_LT(effects.swapSprites[0].getPosition().y, 500.f);
    // The new slide counts from 272 ms, the last frame before it arrived, so its sprites stay
    // through 571 ms and vanish at 572 = 272 + 300.
    for (int ms = 306; ms <= 561; ms += 17) frameAt(ms);
    EXPECT_TRUE(effects.swapDone);
    EXPECT_EQ(effects.swapSprites[1].getPosition(), sf::Vector2f(300.f, 500.f));
    frameAt(571);
    EXPECT_EQ(effects.swapSprites.size(), 2u);
    frameAt(572);
    EXPECT_TRUE(effects.swapSprites.empty());
}

TEST_F(Effects, ClearedCellsBlinkThenBlastThenFlyApartAndLeaveBelowTheWindow) {
    const float bottom = static_cast<float>(WindowManager::getInstance()->window.getSize().y);
    sf::Time& shake = ScreenManager::getInstance()->shakeTime;
    shake = sf::Time::Zero;
    effects.launchSpeed = 3.f;
    effects.addPendingClear(cell(100.f, 500.f, red));
    effects.addPendingClear(cell(124.f, bottom - 30.f, blue));
    effects.addPendingClear(cell(148.f, 500.f, green));
    // The burst starts at 1 s, and every age below is measured from here.
    now = sf::seconds(1.f);
    effects.startClear();
    EXPECT_TRUE(effects.pendingClear.empty());
    ASSERT_EQ(effects.clearCells.size(), 3u);
    // A single burst takes only the first charge sound.
    EXPECT_EQ(effects.chargeSounds[0].getStatus(), sf::SoundSource::Playing);
    EXPECT_EQ(effects.chargeSounds[1].getStatus(), sf::SoundSource::Stopped);
    // order numbers the cells within one burst, in the order they were added.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(effects.clearCells[i].order, i);

    // Blinking: each frame takes age x blockSize off the alpha, wrapping through zero.
    frameAt(2000);
    // Age 1 s takes 24 off 255, giving 231. At age 1.5 s, 36 more comes off, giving 195.
    EXPECT_EQ(effects.clearCells[0].cell.getFillColor().a, 231);
    frameAt(2500);
    EXPECT_EQ(effects.clearCells[0].cell.getFillColor().a, 195);
    effects.clearCells[0].cell.setFillColor(sf::Color(255, 0, 0, 10));
    frameAt(2600);
    // At age 1.6 s, 38 comes off alpha 10 and wraps past zero: 10 - 38 + 256 = 228.
    EXPECT_EQ(effects.clearCells[0].cell.getFillColor().a, 228);
    EXPECT_EQ(effects.clearCells[0].cell.getPosition(), sf::Vector2f(100.f, 500.f));
    EXPECT_EQ(effects.blastSound.getStatus(), sf::SoundSource::Stopped);

    // The blast plays and a 0.5 s shake is set on each frame whose age lies from 1.97 s up to, but
    // not including, 2 s.
    frameAt(2969);
    EXPECT_EQ(effects.blastSound.getStatus(), sf::SoundSource::Stopped);
    EXPECT_EQ(shake, sf::Time::Zero);
    frameAt(2970);
    EXPECT_EQ(effects.blastSound.getStatus(), sf::SoundSource::Playing);
    EXPECT_EQ(shake, sf::seconds(0.5f));
    effects.blastSound.stop();
    shake = sf::Time::Zero;
    // Stopping the sound and zeroing the shake before 2999 ms shows the blast is triggered again
    // on this frame as well.
    frameAt(2999);
    EXPECT_EQ(effects.blastSound.getStatus(), sf::SoundSource::Playing);
    EXPECT_EQ(shake, sf::seconds(0.5f));
    effects.blastSound.stop();
    shake = sf::Time::Zero;
    frameAt(3000);
    EXPECT_EQ(effects.blastSound.getStatus(), sf::SoundSource::Stopped);
    EXPECT_EQ(shake, sf::Time::Zero);
    EXPECT_EQ(effects.clearCells[0].cell.getPosition(), sf::Vector2f(100.f, 500.f));

    // Flying: even cells right, odd left, rising at launch speed less gravity each frame.
    frameAt(3001);
    ASSERT_EQ(effects.clearCells.size(), 3u);
    EXPECT_EQ(effects.clearCells[0].cell.getFillColor().a, 255);
    // The first flying frame resets alpha to 255 and moves the cell 10 px sideways; y becomes 500
    // - 3 + 0.49 = 497.49.
    EXPECT_EQ(effects.clearCells[0].cell.getPosition(), sf::Vector2f(110.f, 500.f - 3.f + 0.49f));
    // Order 1 moves left, from 124 to 114, and order 2 moves right, from 148 to 158.
    EXPECT_EQ(effects.clearCells[1].cell.getPosition().x, 114.f);
    EXPECT_EQ(effects.clearCells[2].cell.getPosition().x, 158.f);
    frameAt(3018);
    // Gravity adds another 0.49 to the speed, so the second rise is 2.51, giving 494.98.
    EXPECT_FLOAT_EQ(effects.clearCells[0].cell.getPosition().y, 500.f - 3.f + 0.49f - 3.f + 0.98f);
    EXPECT_EQ(effects.clearCells[0].cell.getPosition().x, 120.f);

    // The low cell falls out first; the others keep their order and direction.
    float lowY = effects.clearCells[1].cell.getPosition().y;
    float speed = effects.clearCells[1].speed;
    int ms = 3018;
    while (lowY + speed + 0.49f <= bottom) {
        speed += 0.49f;
        lowY += speed;
        frameAt(ms += 17);
        ASSERT_EQ(effects.clearCells.size(), 3u);
    }
    frameAt(ms += 17);
    ASSERT_EQ(effects.clearCells.size(), 2u);
    EXPECT_EQ(effects.clearCells[0].order, 0);
    // After removal the indices shift, but the survivors keep their orders 0 and 2.
    EXPECT_EQ(effects.clearCells[1].order, 2);
    const float rightX = effects.clearCells[1].cell.getPosition().x;
    frameAt(ms += 17);
    // The cell with order 2 keeps moving right by 10 per frame.
    EXPECT_EQ(effects.clearCells[1].cell.getPosition().x, rightX + 10.f);

    // Up to 200 more frames give the rest time to fall out of the window.
    for (int frame = 0; frame < 200 && !effects.clearCells.empty(); ++frame) frameAt(ms += 17);
    EXPECT_TRUE(effects.clearCells.empty());
}

TEST_F(Effects, EachBurstTakesAFreeChargeSoundAndAFourthFindsNone) {
    // The pool has three charge sounds, and burst k starts sound k while the earlier ones keep
    // playing.
    for (int burst = 0; burst < 3; ++burst) {
        effects.addPendingClear(cell(100.f, 100.f, red));
        effects.startClear();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(effects.chargeSounds[i].getStatus() == sf::SoundSource::Playing, i <= burst)
                << "burst " << burst << " sound " << i;
    }
    // Each tone is moved 5 s in, so a restart would show as an offset below 5 s.
    for (sf::Sound& charge : effects.chargeSounds) charge.setPlayingOffset(sf::seconds(5.f));

    effects.addPendingClear(cell(100.f, 100.f, red));
    effects.addPendingClear(cell(124.f, 100.f, red));
    // A fourth burst finds no free sound and restarts none of them.
    effects.startClear();
    for (sf::Sound& charge : effects.chargeSounds) {
        EXPECT_EQ(charge.getStatus(), sf::SoundSource::Playing);
        EXPECT_GE(charge.getPlayingOffset(), sf::seconds(5.f));
    }
    // The fourth burst still flies, numbered from zero.
    ASSERT_EQ(effects.clearCells.size(), 5u);
    EXPECT_EQ(effects.clearCells[3].order, 0);
    EXPECT_EQ(effects.clearCells[4].order, 1);

    // Stopping one sound frees it, and the next burst starts it from the beginning.
    effects.chargeSounds[1].stop();
    effects.addPendingClear(cell(100.f, 100.f, red));
    effects.startClear();
    EXPECT_EQ(effects.chargeSounds[1].getStatus(), sf::SoundSource::Playing);
    EXPECT_LT(effects.chargeSounds[1].getPlayingOffset(), sf::seconds(5.f));
}

namespace {
// A Screen with nothing overridden, so only the base page behaviour and its close button run.
class BarePage : public Screen {};
} // namespace

TEST(EffectsOverPages, PressingAPageCloseButtonHidesTheHoppingIcons) {
    ensureWindow();
    EffectsManager* effects = EffectsManager::getInstance();
    // The singleton may carry suppression from elsewhere, so it is cleared first; the test clears
    // it again at the end.
    effects->setSuppressBounce(false);
    BarePage page;
    page.update();
    EXPECT_FALSE(effects->suppressBounce);

    // Pressing the close button must suppress the hops and be consumed within the same update.
    page.closeButton->pressed = true;
    page.update();
    EXPECT_TRUE(effects->suppressBounce);
    EXPECT_FALSE(page.closeButton->pressed);
    effects->setSuppressBounce(false);
}
