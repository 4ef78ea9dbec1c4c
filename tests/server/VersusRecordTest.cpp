/*
 * Checks that recording a versus match updates games played and games won for both accounts
 * together, and that a match naming an unknown account changes neither account.
 */
#include "AccountStore.h"
#include "ServerHarness.h"

#include <gtest/gtest.h>

TEST(VersusRecord, CountsTheMatchForBothAccountsOrForNeither) {
    TemporaryFolder folder;
    AccountStore store(folder.file("a.db").string());
    const std::int64_t winner = store.create("winner", "h").account.id;
    const std::int64_t loser = store.create("loser", "h").account.id;

    auto first = store.recordVersusMatch(winner, true, loser, false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->first.username, "winner");
    EXPECT_EQ(first->first.gamesPlayed, 1);
    EXPECT_EQ(first->first.gamesWon, 1);
    EXPECT_EQ(first->second.username, "loser");
    EXPECT_EQ(first->second.gamesPlayed, 1);
    EXPECT_EQ(first->second.gamesWon, 0);

    // Neither side won here, so both play counts rise to 2 while the winner's count of wins stays
    // at 1.
    auto draw = store.recordVersusMatch(loser, false, winner, false);
    ASSERT_TRUE(draw);
    EXPECT_EQ(draw->first.gamesPlayed, 2);
    EXPECT_EQ(draw->second.gamesPlayed, 2);
    EXPECT_EQ(draw->second.gamesWon, 1);

    // An unknown second account rolls back the first account's change too.
    EXPECT_FALSE(store.recordVersusMatch(winner, true, loser + 1000, false));
    EXPECT_EQ(store.stats(winner)->gamesPlayed, 2);
    EXPECT_EQ(store.stats(winner)->gamesWon, 1);
    // A versus match leaves the high score at its starting 0.
    EXPECT_EQ(store.stats(winner)->highScore, 0);
}
