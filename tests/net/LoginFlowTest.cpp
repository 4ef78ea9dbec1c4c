/*
 * Drives the real login page through MenuFlowTest against a scripted server. The tests check that
 * short input is refused before any connection is made. A refused login keeps the connection and
 * the typed fields, and a later attempt logs in over that same connection. While connected, the
 * close button and Escape open different quit pages. Logging out empties the fields and ends with
 * a Disconnect.
 */
#include "menus/HomeScreen.h"
#include "net/MenuFlowFixture.h"
#include "ui/Button.h"
#include "ui/TextInput.h"

#include <SFML/Audio/Sound.hpp>

namespace {
const std::string tooShort = "Enter a minimum of 5 characters for each input.";
const std::string refused = "Bad input credentials. The username password combination may be wrong, the "
                            "account may already be logged "
                            "in, or you are not connected to the server, check the IP.txt.";
} // namespace

TEST_F(MenuFlowTest, FourCharacterInputNeverReachesTheServer) {
    serve(answeringAccounts({true}));
    // Each case leaves exactly one field at four characters, the other long enough.
    for (auto [username, password] : {std::pair{"abcd", "secret1"}, std::pair{"player1", "abcd"}}) {
        SCOPED_TRACE(std::string(username) + " / " + password);
        pages::type(login()->usernameField, username);
        pages::type(login()->passwordField, password);
        pages::click(login()->loginButton);
        EXPECT_EQ(pages::notification(), tooShort);
        // The server is listening, so any attempt to connect would have succeeded.
        EXPECT_FALSE(client->connected);
        // Closes the notification and restarts the pages, so the next case types into empty
        // fields.
        dismiss();
        pages::start();
    }
}

TEST_F(MenuFlowTest, ARefusedLoginKeepsTheConnectionAndTheFields) {
    // The script refuses the first account request and accepts the second.
    serve(answeringAccounts({false, true}));
    pages::type(login()->usernameField, "player1");
    pages::type(login()->passwordField, "wrongpass");
    pages::click(login()->loginButton);
    EXPECT_EQ(pages::notification(), refused);
    EXPECT_TRUE(client->connected);
    // A refusal also starts the page's alert sound.
    EXPECT_EQ(login()->alertSound.getStatus(), sf::Sound::Playing);
    dismiss();
    EXPECT_EQ(pages::contents(login()->usernameField), "player1");
    EXPECT_EQ(pages::contents(login()->passwordField), "wrongpass");

    // The next attempt logs in over the connection that is still open.
    pages::click(login()->loginButton);
    // Lets the page change after the accepted reply finish before the top page is checked.
    pages::settle();
    EXPECT_EQ(pages::top(), pages::page(HomeScreenId));
    const auto sent = sentThroughDisconnect();
    // Both attempts arrive at the one scripted server, which shows the second reused the open
    // connection.
    EXPECT_EQ(count(sent, MessageType::Login), 2);
}

TEST_F(MenuFlowTest, WhileConnectedTheCloseButtonAsksTheLoggedInQuestionButEscapeTheOfflineOne) {
    serve(answeringAccounts({false}));
    pages::type(login()->usernameField, "player1");
    pages::type(login()->passwordField, "wrongpass");
    // Enter in a field submits the form, as the login button does.
    pages::pressEnter();
    ASSERT_EQ(pages::notification(), refused);
    dismiss();
    ASSERT_TRUE(client->connected);

    pages::click(login()->closeButton);
    // One frame runs after the click before the top page is read.
    pages::frame();
    EXPECT_EQ(pages::top(), pages::page(CloseScreenId));
    dismiss();
    // Escape on the login page opens the offline quit page even while connected.
    pages::pressEscape();
    EXPECT_EQ(pages::top(), pages::page(OfflineCloseScreenId));
}

TEST_F(MenuFlowTest, AnAcceptedLoginGoesHomeAndLogoutEmptiesTheFieldsAndCloses) {
    logIn();
    EXPECT_EQ(client->username, "player1");
    // After a successful login the username field is already empty.
    EXPECT_EQ(pages::contents(login()->usernameField), "");

    pages::click(pages::page<HomeScreen>(HomeScreenId)->logoutButton);
    pages::settle();
    EXPECT_EQ(pages::top(), login());
    EXPECT_FALSE(client->connected);
    EXPECT_EQ(pages::contents(login()->usernameField), "");
    EXPECT_EQ(pages::contents(login()->passwordField), "");
    // Disconnects, then checks that the last message the server saw was the Disconnect.
    const auto sent = sentThroughDisconnect();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), MessageType::Disconnect);
}
