/*
 * Tests Matchmaker's line through its pairing callback, which records each pair's names in order.
 * The fixture gives every name one link and one stable id, so joining the same name twice presents
 * the same player. Resetting the fixture's link for a name stands in for a connection that has
 * gone.
 */
#include "Matchmaker.h"
#include "VersusTestLink.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class MatchmakerTest : public ::testing::Test {
protected:
    // The link is made only on the first call for a name, using the id that emplace then stores.
    // On a repeat name emplace keeps the first id but nextId still advances, so ids stay unique
    // though some are skipped.
    QueuedPlayer player(const std::string& name) {
        auto& link = links[name];
        if (!link) link = std::make_shared<VersusTestLink>(nextId);
        return QueuedPlayer{link, ids.emplace(name, nextId++).first->second, name, nullptr};
    }

    std::map<std::string, std::shared_ptr<VersusTestLink>> links;
    std::map<std::string, std::int64_t> ids;
    std::int64_t nextId = 1;
    std::vector<std::pair<std::string, std::string>> pairs;
    // The callback receives the earlier waiter first, so each recorded pair reads in join order.
    Matchmaker matchmaker{[this](QueuedPlayer first, QueuedPlayer second) {
        pairs.emplace_back(first.name, second.name);
    }};
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

} // namespace

TEST_F(MatchmakerTest, PairsPlayersInArrivalOrderAndKeepsAThirdWaiting) {
    for (const char* name : {"ann", "bob", "cid"}) EXPECT_TRUE(matchmaker.join(player(name)));
    EXPECT_EQ(pairs, (Pairs{{"ann", "bob"}}));
    EXPECT_TRUE(matchmaker.isWaiting(ids["cid"]));
    EXPECT_EQ(matchmaker.waitingCount(), 1u);
    EXPECT_TRUE(matchmaker.join(player("dee")));
    EXPECT_EQ(pairs, (Pairs{{"ann", "bob"}, {"cid", "dee"}}));
    EXPECT_EQ(matchmaker.waitingCount(), 0u);
}

TEST_F(MatchmakerTest, ASecondJoinChangesNothing) {
    EXPECT_TRUE(matchmaker.join(player("ann")));
    EXPECT_FALSE(matchmaker.join(player("ann")));
    EXPECT_TRUE(pairs.empty()) << "a player is never paired with itself";
    EXPECT_EQ(matchmaker.waitingCount(), 1u);
    EXPECT_TRUE(matchmaker.join(player("bob")));
    EXPECT_EQ(pairs, (Pairs{{"ann", "bob"}}));
}

TEST_F(MatchmakerTest, LeavingTakesThePlayerOutOfTheLine) {
    matchmaker.join(player("ann"));
    matchmaker.join(player("bob"));
    matchmaker.join(player("cid"));
    EXPECT_TRUE(matchmaker.leave(ids["cid"]));
    EXPECT_FALSE(matchmaker.leave(ids["cid"]));
    EXPECT_FALSE(matchmaker.leave(ids["ann"])) << "already paired";
    matchmaker.join(player("dee"));
    EXPECT_EQ(pairs, (Pairs{{"ann", "bob"}}));
    matchmaker.join(player("cid"));
    // After leaving, cid rejoins behind dee, so the second pair is dee then cid.
    EXPECT_EQ(pairs, (Pairs{{"ann", "bob"}, {"dee", "cid"}})) << "back of the line after leaving";
}

TEST_F(MatchmakerTest, APlayerWhoseConnectionIsGoneIsNeverPaired) {
    matchmaker.join(player("ann"));
    links["ann"].reset();
    // Ann's link is already gone when bob joins, so bob waits instead of pairing and ann is
    // dropped from the line.
    matchmaker.join(player("bob"));
    EXPECT_TRUE(pairs.empty());
    EXPECT_FALSE(matchmaker.isWaiting(ids["ann"]));
    matchmaker.join(player("cid"));
    EXPECT_EQ(pairs, (Pairs{{"bob", "cid"}}));
}
