/*
 * Opens the profile card from the home page and checks the account figures it shows. Each visit
 * writes the name, high score and game counts into the ClientManager singleton before clicking the
 * home page's profile button, so the page reads them as it opens. Closing with Escape returns to
 * home, which lets one test open the card again with new figures. The win ratio is shown cut, not
 * rounded, to five characters.
 */
#include "online/ProfileScreen.h"
#include "core/ScreenId.h"
#include "core/ScreenManager.h"
#include "menus/HomeScreen.h"
#include "net/ClientManager.h"
#include "support/PageDriver.h"
#include "ui/Button.h"
#include "ui/TextBox.h"

#include <gtest/gtest.h>

#include <string>

namespace {
class ProfilePageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pages::start();
        ScreenManager::getInstance()->switchTo(HomeScreenId);
        pages::settle();
        home = pages::page<HomeScreen>(HomeScreenId);
        profile = pages::page<ProfileScreen>(ProfileScreenId);
    }

    // The fields must be set before the click, because the card takes its values as it opens.
    void open(const std::string& name, int highScore, int played, int won) {
        ClientManager* client = ClientManager::getInstance();
        client->username = name;
        client->highScore = highScore;
        client->gamesPlayed = played;
        client->gamesWon = won;
        pages::click(home->profileButton);
        pages::settle();
        ASSERT_EQ(pages::top(), profile);
    }

    void close() {
        pages::pressEscape();
        pages::settle();
        ASSERT_EQ(pages::top(), home);
    }

    static std::string shown(const TextBox* box) { return pages::plain(box->text.getString()); }

    HomeScreen* home = nullptr;
    ProfileScreen* profile = nullptr;
};
} // namespace

TEST_F(ProfilePageTest, TheWinRatioIsCutToFiveCharacters) {
    struct Case {
        int played, won;
        const char* ratio;
    };
    for (const Case& c :
         {Case{3, 2, "0.666"}, Case{4, 4, "1.000"}, Case{0, 0, "0.000"}, Case{8, 1, "0.125"}}) {
        SCOPED_TRACE(std::to_string(c.won) + " of " + std::to_string(c.played));
        open("pixelhero", 0, c.played, c.won);
        EXPECT_EQ(shown(profile->ratioValue), c.ratio);
        EXPECT_EQ(shown(profile->playedValue), std::to_string(c.played));
        EXPECT_EQ(shown(profile->wonValue), std::to_string(c.won));
        close();
    }
}

TEST_F(ProfilePageTest, EveryVisitShowsTheCurrentAccount) {
    open("firstplayer", 12345, 10, 4);
    EXPECT_EQ(shown(profile->nameValue), "firstplayer");
    EXPECT_EQ(shown(profile->highScoreValue), "12345");
    // The client's ratio is 4 / 10 = 0.4 for this account.
    EXPECT_FLOAT_EQ(ClientManager::getInstance()->winRatio, 0.4f);
    close();
    // A second visit must show the new account, not the figures from the first.
    open("otherplayer", 7, 1, 1);
    EXPECT_EQ(shown(profile->nameValue), "otherplayer");
    EXPECT_EQ(shown(profile->highScoreValue), "7");
    EXPECT_EQ(shown(profile->ratioValue), "1.000");
}

TEST_F(ProfilePageTest, BackClosesTheCardLikeEscape) {
    open("pixelhero", 0, 0, 0);
    pages::click(profile->backButton);
    pages::settle();
    EXPECT_EQ(pages::top(), home);
    EXPECT_EQ(pages::depth(), 1u);
}
