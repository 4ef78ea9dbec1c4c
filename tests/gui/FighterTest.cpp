/*
 * Checks the fighter sprite against its sheets and timings: spawn then idle, the left/right sheet
 * choice, each throw releasing one projectile on its last frame, where that projectile starts, how
 * it flies and is removed, and the order things are drawn in. Every test builds a real Fighter
 * after a shared window exists and then drives it only through update with fixed time steps. The
 * helper startThrow sets the throw's frame size and clears the carried time before playing, so the
 * frame counts in the cases line up with the steps.
 */
#include "media/Fighter.h"
#include "media/TextureManager.h"
#include "support/TestWindow.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

namespace {
// Plays a throw the way the versus screen starts it, with no time carried over.
void startThrow(Fighter& fighter, const std::string& name, int frameWidth) {
    // The width is set before setFrame and play so every rectangle of the throw is cut at that
    // width; with 114, the fourth haduken frame starts at x = 3 * 114 = 342.
    fighter.sprite.frameWidth = frameWidth;
    fighter.sprite.frameHeight = 104;
    fighter.sprite.setFrame(0);
    // Clearing the carried time stops leftover spawn or idle time from advancing the throw early,
    // which would shift every step count in the cases.
    fighter.sprite.elapsed = 0.f;
    ASSERT_TRUE(fighter.sprite.play(name));
}

// Calls update the given number of times with the same step, so the elapsed time is steps times
// dt, for example 15 * 0.2 = 3 s.
void updateFor(Fighter& fighter, int steps, float dt) {
    for (int i = 0; i < steps; ++i) fighter.update(dt);
}
} // namespace

// A window keeps one display connection for the process; textures made without
// one reopen it each time, which fails now and then on a busy machine.
class FighterTest : public ::testing::Test {
protected:
    void SetUp() override { ensureWindow(); }
};

TEST_F(FighterTest, SpawnsThenIdlesAfterThreeSeconds) {
    Fighter fighter(true, 100.f, 200.f);
    EXPECT_EQ(fighter.texture, TextureManager::getInstance()->getTexture("Textures/ryuSprite.png"));
    EXPECT_EQ(fighter.sprite.getTexture(), fighter.texture);
    // The sheet holds every frame: its widest grid (SpHaduken) and its lowest.
    EXPECT_GE(fighter.texture->getSize().x, 6u * 175u);
    EXPECT_GE(fighter.texture->getSize().y, 520u + 2u * 104u);
    EXPECT_EQ(fighter.sprite.getPosition(), sf::Vector2f(100.f, 200.f));
    EXPECT_EQ(fighter.sprite.getCurrentAnimationName(), "spawn");
    EXPECT_EQ(fighter.sprite.getTextureRect(), sf::IntRect(0, 0, 74, 104));

    // Fourteen steps of 0.2 s make 2.8 s, which is still short of the three seconds of spawn.
    updateFor(fighter, 14, 0.2f);
    EXPECT_EQ(fighter.sprite.getCurrentAnimationName(), "spawn");
    EXPECT_EQ(fighter.sprite.getTextureRect(), sf::IntRect(444, 104, 74, 104));

    // The fifteenth step reaches 3.0 s and switches to idle, starting at its first frame on the
    // row at y 209.
    fighter.update(0.2f);
    EXPECT_EQ(fighter.sprite.getCurrentAnimationName(), "idle");
    EXPECT_EQ(fighter.sprite.getTextureRect(), sf::IntRect(0, 209, 72, 104));
    EXPECT_TRUE(fighter.projectiles.empty());

    // Idle loops over its 11 frames on a six-column grid.
    updateFor(fighter, 13, 0.2f);
    // Thirteen further frames from frame 0 wrap to frame 13 mod 11 = 2, which is column 2, so x =
    // 2 * 72 = 144 on the same row.
    EXPECT_EQ(fighter.sprite.getTextureRect(), sf::IntRect(144, 209, 72, 104));
}

TEST_F(FighterTest, LeftFacingFighterUsesTheOtherSheet) {
    Fighter fighter(false, 0.f, 0.f);
    EXPECT_EQ(fighter.texture, TextureManager::getInstance()->getTexture("Textures/evilRyuSprite.png"));
    EXPECT_NE(fighter.texture, TextureManager::getInstance()->getTexture("Textures/ryuSprite.png"));
    EXPECT_GE(fighter.texture->getSize().x, 6u * 175u);
    EXPECT_GE(fighter.texture->getSize().y, 520u + 2u * 104u);
}

TEST_F(FighterTest, EachThrowReleasesOneProjectileAtItsLastFrameAndIdles) {
    struct Case {
        const char* name;
        int frameWidth;
        float dt;
        int stepsBeforeLast;
        sf::IntRect lastButOne;
    };
    const Case cases[] = {
        {"haduken", 114, 0.2f, 3, {342, 416, 114, 104}},
        {"SpHaduken", 175, 0.1f, 10, {700, 624, 175, 104}},
    };
    // SCOPED_TRACE tags any failure with the throw's name, so it is clear which case failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fighter fighter(true, 100.f, 200.f);
        // Runs the full 3 s spawn first, so the throw starts from idle as it does in play.
        updateFor(fighter, 15, 0.2f);
        startThrow(fighter, c.name, c.frameWidth);

        // Haduken's fourth frame sits at x = 3 * 114 = 342. For SpHaduken, frame 10 on a
        // six-column grid is column 4 of the second row, giving x = 4 * 175 = 700 and y = 520 +
        // 104 = 624.
        updateFor(fighter, c.stepsBeforeLast, c.dt);
        EXPECT_EQ(fighter.sprite.getCurrentAnimationName(), c.name);
        EXPECT_EQ(fighter.sprite.getTextureRect(), c.lastButOne);
        EXPECT_TRUE(fighter.projectiles.empty());

        // The step off the last frame releases exactly one projectile and returns the sprite to
        // idle at the same moment.
        fighter.update(c.dt);
        EXPECT_EQ(fighter.projectiles.size(), 1u);
        EXPECT_EQ(fighter.sprite.getCurrentAnimationName(), "idle");
        EXPECT_EQ(fighter.sprite.getTextureRect(), sf::IntRect(0, 209, 72, 104));

        // Ten more steps must not release another projectile, so the release happens once per
        // throw and not once per frame spent in idle.
        updateFor(fighter, 10, c.dt);
        EXPECT_EQ(fighter.projectiles.size(), 1u);
    }
}

TEST_F(FighterTest, ProjectileStartsAtTheHandsAndIsMirroredWithItsThrower) {
    struct Case {
        bool facingRight;
        sf::Vector2f scale;
        float expectedX;
    };
    // The hands sit three quarters of the scaled throwing frame (114 x 4) away.
    const Case cases[] = {
        {true, {4.f, 4.f}, 500.f + 342.f},
        {false, {-4.f, 4.f}, 500.f - 342.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facingRight ? "facing right" : "facing left");
        Fighter fighter(c.facingRight, 500.f, 300.f);
        // The scale is applied before the throw so the projectile can copy it; the negative x on
        // the left-facing case is the mirror that the expected X follows.
        fighter.sprite.scale(c.scale);
        startThrow(fighter, "haduken", 114);
        fighter.spawnProjectile();
        ASSERT_EQ(fighter.projectiles.size(), 1u);

        const AnimatedSprite& projectile = *fighter.projectiles.front();
        EXPECT_EQ(projectile.getTexture(), TextureManager::getInstance()->getTexture("Textures/Haduken.png"));
        EXPECT_GE(projectile.getTexture()->getSize().x, 8u * 76u);
        EXPECT_EQ(projectile.getCurrentAnimationName(), "glow");
        EXPECT_EQ(projectile.getTextureRect(), sf::IntRect(0, 0, 76, 37));
        EXPECT_EQ(projectile.getScale(), c.scale);
        // The origin is the centre of one 76 x 37 glow frame: 76 / 2 = 38 and 37 / 2 truncates to
        // 18.
        EXPECT_EQ(projectile.getOrigin(), sf::Vector2f(38.f, 18.f));
        EXPECT_FLOAT_EQ(projectile.getPosition().x, c.expectedX);
        EXPECT_FLOAT_EQ(projectile.getPosition().y, 300.f + 416.f / 3.f);
    }
}

TEST_F(FighterTest, ProjectilesFlyAtAHundredPixelsPerSecondUntilEightHundredAway) {
    for (bool facingRight : {true, false}) {
        SCOPED_TRACE(facingRight ? "facing right" : "facing left");
        const float direction = facingRight ? 1.f : -1.f;
        Fighter fighter(facingRight, 100.f, 50.f);
        fighter.spawnProjectile();
        AnimatedSprite& projectile = *fighter.projectiles.front();

        // Placing the projectile by hand skips the throw. It starts 222 away, and 0.1 s at 100
        // px/s carries it to 232.
        projectile.setPosition(100.f + direction * 222.f, 60.f);
        fighter.update(0.1f);
        EXPECT_NEAR(projectile.getPosition().x, 100.f + direction * 232.f, 1e-3f);
        EXPECT_EQ(projectile.getPosition().y, 60.f);
        // The same update also moves the glow on to its second frame, at x = 76.
        EXPECT_EQ(projectile.getTextureRect(), sf::IntRect(76, 0, 76, 37));

        // Exactly 800 away still flies; the update after it is past 800 removes it.
        projectile.setPosition(100.f + direction * 795.f, 60.f);
        // 795 + 0.05 * 100 puts it exactly 800 away, and it is kept there.
        fighter.update(0.05f);
        ASSERT_EQ(fighter.projectiles.size(), 1u);
        EXPECT_NEAR(projectile.getPosition().x, 100.f + direction * 800.f, 1e-3f);
        // This update moves it to 805 and it is still kept. The test expects removal only on the
        // following update, once it is already beyond 800.
        fighter.update(0.05f);
        ASSERT_EQ(fighter.projectiles.size(), 1u);
        fighter.update(0.05f);
        EXPECT_TRUE(fighter.projectiles.empty());
    }
}

TEST_F(FighterTest, TwoThrowsLeaveTwoProjectilesDrawnUnderTheCharacter) {
    Fighter fighter(true, 0.f, 0.f);
    startThrow(fighter, "haduken", 114);
    // Four steps at 0.2 s finish the haduken: three reach the frame before last and the fourth
    // releases the projectile.
    updateFor(fighter, 4, 0.2f);
    startThrow(fighter, "haduken", 114);
    updateFor(fighter, 4, 0.2f);
    ASSERT_EQ(fighter.projectiles.size(), 2u);
    // The first projectile has flown longer and faces right, so it has the larger x.
    EXPECT_GT(fighter.projectiles[0]->getPosition().x, fighter.projectiles[1]->getPosition().x);

    // Solid sheets make the overlap tell the drawing order: character over the
    // newer projectile over the older one.
    sf::Image red, green, blue;
    // The red image is larger than any rectangle the character may be cut to. The 608-pixel width
    // of the projectile images is 8 * 76, the same as the glow sheet.
    red.create(1100, 700, sf::Color::Red);
    green.create(608, 37, sf::Color::Green);
    blue.create(608, 37, sf::Color::Blue);
    sf::Texture character, older, newer;
    ASSERT_TRUE(character.loadFromImage(red));
    ASSERT_TRUE(older.loadFromImage(green));
    ASSERT_TRUE(newer.loadFromImage(blue));
    fighter.sprite.setTexture(character);
    // A 40 x 40 character placed at (20, 20) covers pixels 20 to 59 in both directions.
    fighter.sprite.setTextureRect(sf::IntRect(0, 0, 40, 40));
    fighter.sprite.setPosition(20.f, 20.f);
    fighter.projectiles[0]->setTexture(older);
    // With the 38 x 18 origin set at spawn, the older projectile spans x 10 to 85 and y 30 to 66.
    // The newer one, at 68, spans x 30 to 105.
    fighter.projectiles[0]->setPosition(48.f, 48.f);
    fighter.projectiles[1]->setTexture(newer);
    fighter.projectiles[1]->setPosition(68.f, 48.f);

    sf::RenderTexture canvas;
    ASSERT_TRUE(canvas.create(160, 100));
    canvas.clear(sf::Color::Black);
    fighter.draw(canvas);
    canvas.display();
    const sf::Image shot = canvas.getTexture().copyToImage();
    // Pixel (40, 40) lies inside all three sprites, (15, 40) lies only in the older projectile,
    // and (70, 40) lies in both projectiles but to the right of the character.
    EXPECT_EQ(shot.getPixel(40, 40), sf::Color::Red);   // character over both
    EXPECT_EQ(shot.getPixel(15, 40), sf::Color::Green); // older alone
    EXPECT_EQ(shot.getPixel(70, 40), sf::Color::Blue);  // newer over older
}
