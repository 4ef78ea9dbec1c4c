/*
 * Exercises the falling-square background singleton against the shared test window. The fixture
 * calls init before every test, so each test starts from a fresh spawn even though the object is
 * shared. update then moves the squares, steps the fade through FadingIn, Shown, FadingOut and
 * Hidden, and recycles squares that have left the window. The tests write the fade state directly
 * to drive the transitions.
 */
#include "core/BackgroundAnimation.h"
#include "core/WindowManager.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

namespace {
class FallingSquares : public ::testing::Test {
protected:
    // The window must exist before its size is read, because the spawn bounds checked below depend
    // on its width.
    void SetUp() override {
        ensureWindow();
        width = static_cast<float>(WindowManager::getInstance()->window.getSize().x);
        height = static_cast<float>(WindowManager::getInstance()->window.getSize().y);
        background->init();
    }
    // A freshly spawned square has a side from 25 to 124, a speed from 1 to 2.99, and at least 10
    // pixels of clearance from both side edges.
    void expectFreshSpawn(const BackgroundAnimation::FallingSquare& square) const {
        const float side = square.shape.getSize().x;
        EXPECT_GE(side, 25.f);
        EXPECT_LE(side, 124.f);
        EXPECT_GE(square.speed, 1.f);
        EXPECT_LE(square.speed, 2.99f);
        EXPECT_GE(square.shape.getPosition().x, 10.f);
        EXPECT_LE(square.shape.getPosition().x + side, width - 10.f);
    }

    // Taken from the singleton when the fixture is built, so every test works on the same object.
    BackgroundAnimation* background = BackgroundAnimation::getInstance();
    float width = 0.f;
    float height = 0.f;
};
} // namespace

TEST_F(FallingSquares, StartSpreadAndInvisibleThenFadeInOver23Frames) {
    ASSERT_EQ(background->squares.size(), 30u);
    // highest starts at the bottom and lowest at the top, so the first square sets both.
    float highest = height;
    float lowest = 0.f;
    for (const auto& square : background->squares) {
        expectFreshSpawn(square);
        EXPECT_EQ(square.shape.getFillColor().a, 0);
        highest = std::min(highest, square.shape.getPosition().y);
        lowest = std::max(lowest, square.shape.getPosition().y);
    }
    EXPECT_GT(lowest - highest, height / 3.f) << "spread over the height, not a row at the top";

    // The asserted values fit a step of 10 alpha per update: 220 after 22 updates, then 229 at the
    // 23rd, where Shown begins.
    for (int frame = 0; frame < 22; ++frame) background->update();
    EXPECT_EQ(background->fadeAlpha, 220);
    EXPECT_EQ(background->state, FadingIn);
    background->update();
    EXPECT_EQ(background->fadeAlpha, 229);
    EXPECT_EQ(background->state, Shown);
    for (const auto& square : background->squares) EXPECT_EQ(square.shape.getFillColor().a, 229);
}

TEST_F(FallingSquares, RecycleOnlyAfterLeavingTheWindowAndNeverNearTheSides) {
    int respawns = 0;
    for (int frame = 0; frame < 1500; ++frame) {
        // A copy is taken before the update so each square's movement in this frame can be
        // measured.
        std::vector<BackgroundAnimation::FallingSquare> before = background->squares;
        background->update();
        for (std::size_t i = 0; i < before.size(); ++i) {
            const auto& was = before[i];
            const auto& now = background->squares[i];
            // A square that did not move up only fell, and it must have fallen by exactly its
            // speed.
            if (now.shape.getPosition().y >= was.shape.getPosition().y) {
                EXPECT_NEAR(now.shape.getPosition().y - was.shape.getPosition().y, was.speed, 0.001f);
                continue;
            }
            ++respawns;
            const float side = was.shape.getSize().x;
            // A square is recycled only once its next position, y plus speed, is beyond the window
            // height plus its side.
            EXPECT_GT(was.shape.getPosition().y + was.speed, height + side) << "recycled while still in view";
            expectFreshSpawn(now);
            EXPECT_EQ(now.shape.getPosition().y, -now.shape.getSize().y) << "starts just above the top";
        }
    }
    EXPECT_GE(respawns, 30);
}

TEST_F(FallingSquares, HiddenSquaresStopAndResumeWhereTheyWere) {
    for (int frame = 0; frame < 23; ++frame) background->update();
    // The state is written directly to start a fade-out from Shown.
    background->state = FadingOut;
    for (int frame = 0; frame < 22; ++frame) background->update();
    EXPECT_EQ(background->state, FadingOut);
    background->update();
    EXPECT_EQ(background->state, Hidden);
    EXPECT_EQ(background->fadeAlpha, 0);

    std::vector<BackgroundAnimation::FallingSquare> parked = background->squares;
    // While Hidden, ten further updates must leave every square exactly where it stopped.
    for (int frame = 0; frame < 10; ++frame) background->update();
    for (std::size_t i = 0; i < parked.size(); ++i)
        EXPECT_EQ(background->squares[i].shape.getPosition(), parked[i].shape.getPosition());

    background->state = FadingIn;
    background->update();
    // The first FadingIn update both raises alpha to 10 and moves each square on by its speed.
    EXPECT_EQ(background->fadeAlpha, 10);
    for (std::size_t i = 0; i < parked.size(); ++i) {
        if (parked[i].shape.getPosition().y > height) continue; // may be recycled on this step
        EXPECT_NEAR(background->squares[i].shape.getPosition().y, parked[i].shape.getPosition().y + parked[i].speed, 0.001f);
    }
}
