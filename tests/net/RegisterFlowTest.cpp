/*
 * Tests the real registration page against a scripted server through MenuFlowTest. SetUp moves
 * from the login page to the register page with its button. A table covers refusals, each with its
 * notification text, the connection state afterwards and how many Register requests the server
 * saw. A second test registers with Enter and lands on the home page.
 */
#include "menus/RegisterScreen.h"
#include "net/MenuFlowFixture.h"
#include "ui/Button.h"
#include "ui/TextInput.h"

#include "core/ScreenManager.h"

namespace {
class RegisterFlowTest : public MenuFlowTest {
  protected:
    void SetUp() override {
        MenuFlowTest::SetUp();
        pages::click(login()->registerButton);
        pages::settle();
        ASSERT_EQ(pages::top(), registration());
    }

    // Types into all three fields, in page order.
    void fillIn(const std::string& username, const std::string& password, const std::string& repeat) {
        pages::type(registration()->usernameField, username);
        pages::type(registration()->passwordField, password);
        pages::type(registration()->repeatField, repeat);
    }
};
} // namespace

TEST_F(RegisterFlowTest, EachRefusalHasItsMessageAndItsConnectionState) {
    struct Case {
        const char* name;
        std::string username, password, repeat;
        bool serverAccepts;
        std::string message;
        bool connectedAfterwards;
        int registerRequests;
    };
    // Short input is refused with no Register sent but leaves the client connected. Passwords that
    // differ only in letter case, and a taken name, both end disconnected.
    const Case cases[] = {
        {"four-character user name", "abcd", "secret1", "secret1", true,
         "Enter a minimum of 5 characters for each input.", true, 0},
        {"four-character repeat", "player1", "secret1", "abcd", true,
         "Enter a minimum of 5 characters for each input.", true, 0},
        {"passwords differ in case only", "player1", "secret1", "Secret1", true,
         "The passwords do not match.", false, 0},
        {"name taken", "player1", "secret1", "secret1", false, "This username has already been taken.", false,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scripted server for each case, answering with that case's single verdict.
        serve(answeringAccounts({c.serverAccepts}));
        fillIn(c.username, c.password, c.repeat);
        pages::click(registration()->enterButton);
        EXPECT_EQ(pages::notification(), c.message);
        EXPECT_EQ(client->connected, c.connectedAfterwards);
        dismiss();
        // A notification leaves what was typed in place.
        EXPECT_EQ(pages::contents(registration()->usernameField), c.username);
        // sentThroughDisconnect also disconnects, so each case starts the next one without a
        // connection.
        EXPECT_EQ(count(sentThroughDisconnect(), MessageType::Register), c.registerRequests);
        // A refusal may leave a notification or another page on top, so the register page is
        // reopened for the next case.
        ScreenManager::getInstance()->switchTo(RegisterScreenId);
        pages::settle();
    }
}

TEST_F(RegisterFlowTest, ReturnInAFieldRegistersAndGoesHome) {
    serve(answeringAccounts({true}));
    fillIn("newplayer", "secret1", "secret1");
    pages::pressEnter();
    pages::settle();
    EXPECT_EQ(pages::top(), pages::page(HomeScreenId));
    EXPECT_TRUE(client->connected);
    EXPECT_EQ(client->username, "newplayer");
    // A successful registration empties the fields it used.
    EXPECT_EQ(pages::contents(registration()->usernameField), "");
    EXPECT_EQ(pages::contents(registration()->repeatField), "");
}
