#include "net/ClientManagerFixture.h"

#include "core/BackgroundAnimation.h"
#include "core/Screen.h"
#include "core/ScreenId.h"
#include "core/ScreenManager.h"
#include "ui/Button.h"

#include <map>
#include <memory>

namespace {
// A page that records what the client did to it.
class RecordingPage : public Screen {
public:
    // Counts each call, so a test can tell which page the client chose to tell about a found game.
    void onGameFound() override { ++gamesFound; }
    // Hands out this page's own box, so the test can read the text the client wrote into a
    // notification.
    TextBox* messageBox() override { return &message; }

    int gamesFound = 0;
    TextBox message{1, false, true, "", 0.f, 0.f, 300.f};
};

const std::string LostConnection =
    "The game lost connection with the server. The server may be down or your connection may have dropped.";
} // namespace

class ClientScreens : public ClientManagerTest {
protected:
    void SetUp() override {
        ClientManagerTest::SetUp();
        pages = std::make_unique<Pages>();
        // The ScreenManager is a singleton shared with other tests, so the stack is emptied before
        // the map is swapped; stale pointers to the old pages must not stay on it.
        manager->stack.clear();
        manager->screens = {{LoginScreenId, &pages->login},
                            {HomeScreenId, &pages->home},
                            {CloseScreenId, &pages->close},
                            {OfflineCloseScreenId, &pages->offlineClose},
                            {QueueScreenId, &pages->queue},
                            {NotificationScreenId, &pages->notification}};
    }
    void TearDown() override {
        ClientManagerTest::TearDown();
        // The stack still points at pages owned by this fixture; it is emptied before those pages
        // are freed, and the saved map is put back.
        manager->stack.clear();
        manager->screens = savedScreens;
    }

    struct Pages {
        RecordingPage login, home, close, offlineClose, queue, notification;
    };
    ScreenManager* manager = ScreenManager::getInstance();
    // Initialised when the fixture is built, which is before SetUp overwrites the map, so this
    // holds the real pages.
    std::map<int, Screen*> savedScreens = manager->screens;
    // Pages live on the heap, and SetUp replaces them as a group, so the map's pointers to them
    // stay valid until the next SetUp.
    std::unique_ptr<Pages> pages;
};

TEST_F(ClientScreens, SilenceLeadsToTheLoginPageWithTheNotificationOnTop) {
    ScriptedServer server;
    connectTo(server);
    manager->switchTo(HomeScreenId);
    // Starts the background fading out, so the test can see the timeout path switch it back to
    // FadingIn.
    BackgroundAnimation::getInstance()->state = FadingOut;
    // With a zero limit, the first update already treats the unanswered server as timed out.
    client->responseTimeoutSeconds = 0;

    client->update();
    // Three pages are expected: login at the front, home fading out, and the notification on top.
    ASSERT_EQ(manager->stack.size(), 3u);
    EXPECT_EQ(manager->stack.front(), &pages->login);
    EXPECT_EQ(pages->login.state, FadingIn);
    EXPECT_EQ(pages->home.state, FadingOut);
    EXPECT_EQ(manager->currentScreen(), &pages->notification);
    EXPECT_EQ(pages->notification.message.text.getString().toAnsiString(), LostConnection);
    EXPECT_EQ(BackgroundAnimation::getInstance()->state, FadingIn);
    EXPECT_FALSE(client->connected);
}

TEST_F(ClientScreens, ASilentServerDuringLoginShowsTheLongerNotification) {
    ScriptedServer server;
    connectTo(server);
    manager->switchTo(LoginScreenId);
    client->responseTimeoutSeconds = 0;
    EXPECT_FALSE(client->login("frank", "secret"));
    EXPECT_EQ(manager->stack.front(), &pages->login);
    EXPECT_EQ(manager->currentScreen(), &pages->notification);
    EXPECT_EQ(pages->notification.message.text.getString().toAnsiString(),
              LostConnection + " Check to see if server is still up or your IP.txt file contains the servers IP");
}

TEST_F(ClientScreens, FoundGameReachesTheQueuePageOnlyWhileItIsOnTop) {
    struct Case {
        const char* name;
        std::vector<int> overlays; // pushed over the home page, last on top
        int queueCalls;
    };
    const Case cases[] = {
        {"queue on top", {QueueScreenId}, 1},
        {"queue closed", {}, 0},
        {"notification over the queue", {QueueScreenId, NotificationScreenId}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calling SetUp and TearDown for each case gives every case new pages with zero counts and
        // an empty stack. The framework's own calls still wrap the whole test.
        SetUp();
        ScriptedServer server;
        connectTo(server);
        manager->switchTo(HomeScreenId);
        for (int id : c.overlays) manager->pushScreen(id, "");

        deliver(server, {protocol::foundGame()});
        client->update();
        EXPECT_EQ(pages->queue.gamesFound, c.queueCalls);
        // No page other than the queue page may get the callback, whatever sits on top.
        EXPECT_EQ(pages->home.gamesFound + pages->notification.gamesFound, 0);
        EXPECT_TRUE(client->versusMode);
        TearDown();
    }
}

TEST_F(ClientScreens, CloseButtonOpensTheOnlineQuitPageOnlyWhenConnected) {
    manager->switchTo(HomeScreenId);
    // The button reads its pressed flag during the page's update, so the flag is set first. With
    // no connection yet, the offline quit page must open.
    pages->home.closeButton->pressed = true;
    pages->home.update();
    EXPECT_EQ(manager->currentScreen(), &pages->offlineClose);

    ScriptedServer server;
    connectTo(server);
    pages->home.closeButton->pressed = true;
    pages->home.update();
    EXPECT_EQ(manager->currentScreen(), &pages->close);
}

TEST_F(ClientScreens, QuittingWhileConnectedTellsTheServerFirst) {
    Game* game = Game::getInstance();
    ScriptedServer server;
    connectTo(server);
    // A connected quit must clear the running flag, disconnect, join the receiver thread, and send
    // exactly one Disconnect.
    manager->quit();
    EXPECT_FALSE(game->running);
    EXPECT_FALSE(client->connected);
    EXPECT_FALSE(client->receiverThread.joinable());
    auto sent = server.messagesThroughDisconnect();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(protocol::isBareMessage(ScriptedServer::packetOf(sent[0]), MessageType::Disconnect));

    // The second quit runs without a connection, so no disconnect line may appear. The running
    // flag is reset before and after because Game is a singleton that later tests use.
    game->running = true;
    ConsoleCapture console;
    manager->quit();
    EXPECT_FALSE(game->running);
    EXPECT_FALSE(console.hasLine("Sending disconnect packet"));
    game->running = true;
}

TEST_F(ClientScreens, TheFrameAppliesServerMessages) {
    ScriptedServer server;
    connectTo(server);
    deliver(server, {protocol::gameState(stateWithScore(64))});
    // The message is applied through the game's frame update, not by calling the client directly.
    Game::getInstance()->update();
    EXPECT_EQ(client->playerOne.score, 64);
    EXPECT_TRUE(client->newState);
}
