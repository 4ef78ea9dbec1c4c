/*
 * Checks the account store against a database file in a temporary folder: names are unique and
 * found without regard to letter case, names are stored exactly as given, single-player results
 * add up and survive reopening the file, and a path that cannot be opened throws.
 */
#include "AccountStore.h"
#include "ServerHarness.h"

#include <gtest/gtest.h>

TEST(AccountStore, CreatesFindsAndRefusesANameInAnyLetterCase) {
    TemporaryFolder folder;
    AccountStore store(folder.file("a.db").string());
    auto created = store.create("Marble", "hash-1");
    ASSERT_EQ(created.result, AccountStore::CreateResult::Created);
    // Only the letter case differs from the stored name, so creation is refused and the first hash
    // stays.
    EXPECT_EQ(store.create("mARBLE", "hash-2").result, AccountStore::CreateResult::NameTaken);

    auto found = store.find("MARBLE");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, created.account.id);
    EXPECT_EQ(found->passwordHash, "hash-1");
    // The lookup used upper case, yet the stored spelling comes back unchanged.
    EXPECT_EQ(found->stats.username, "Marble");
    EXPECT_FALSE(store.find("Marbles"));
}

TEST(AccountStore, NamesThatLookLikeSqlAreJustNames) {
    TemporaryFolder folder;
    AccountStore store(folder.file("a.db").string());
    const std::string sneaky = "x' OR '1'='1";
    ASSERT_EQ(store.create(sneaky, "h").result, AccountStore::CreateResult::Created);
    // A different name with the same quoted ending matches nothing, so the name is compared as one
    // whole value.
    EXPECT_FALSE(store.find("anyone' OR '1'='1"));
    ASSERT_TRUE(store.find(sneaky));
    EXPECT_EQ(store.find(sneaky)->stats.username, sneaky);
}

TEST(AccountStore, AGameKeepsTheBestScoreAndCountsGamesAcrossReopening) {
    TemporaryFolder folder;
    std::int64_t id = 0;
    {
        AccountStore store(folder.file("a.db").string());
        id = store.create("scorer", "h").account.id;
        auto afterFirst = store.recordSinglePlayerGame(id, 500);
        ASSERT_TRUE(afterFirst);
        EXPECT_EQ(afterFirst->highScore, 500);
        auto afterSecond = store.recordSinglePlayerGame(id, 300);
        ASSERT_TRUE(afterSecond);
        EXPECT_EQ(afterSecond->highScore, 500);
        // spareStat counts both single-player games, while highScore keeps 500 because 300 is
        // lower.
        EXPECT_EQ(afterSecond->spareStat, 2);
        EXPECT_EQ(afterSecond->gamesPlayed, 0); // versus games only
    }
    AccountStore reopened(folder.file("a.db").string());
    auto stats = reopened.stats(id);
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->highScore, 500);
    // An id with no account gives an empty result and creates no record.
    EXPECT_FALSE(reopened.recordSinglePlayerGame(id + 1000, 1));
}

TEST(AccountStore, AFileThatCannotBeOpenedIsAnError) {
    TemporaryFolder folder;
    // The folder does not exist, so opening the file fails and the constructor throws.
    EXPECT_THROW(AccountStore(folder.file("missing-folder/a.db").string()), std::runtime_error);
}
