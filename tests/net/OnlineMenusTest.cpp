/*
 * Tests the pages a logged-in player reaches: the online quit page, the offline quit page and the
 * multiplayer queue card. SetUp logs in through the real login page and caches the home, quit and
 * queue pages. deliver() pushes one server message, waits until the receiver thread has put it in
 * the client's inbox, and then runs one frame. That order lets a test check what a single frame
 * did with the message. The checks read the top page, the stack depth, the connection and the
 * message codes the server saw.
 */
#include "core/ScreenManager.h"
#include "menus/CloseScreen.h"
#include "menus/HomeScreen.h"
#include "menus/OfflineCloseScreen.h"
#include "net/MenuFlowFixture.h"
#include "online/QueueScreen.h"
#include "ui/Button.h"
#include "ui/TextInput.h"

#include <thread>

namespace {
class OnlineMenusTest : public MenuFlowTest {
  protected:
    void SetUp() override {
        MenuFlowTest::SetUp();
        // Every test starts connected, with the home page on top.
        logIn();
        home = pages::page<HomeScreen>(HomeScreenId);
        quit = pages::page<CloseScreen>(CloseScreenId);
        queue = pages::page<QueueScreen>(QueueScreenId);
    }

    void openQuitPage() {
        // The home page is open while connected, so Escape must open the online quit page.
        pages::pressEscape();
        pages::settle();
        ASSERT_EQ(pages::top(), quit);
    }

    void openQueue() {
        pages::click(home->multiplayerButton);
        pages::settle();
        ASSERT_EQ(pages::top(), queue);
    }

    // Runs frames until the client has taken every message the server sent so far.
    void deliver(sf::Packet message) {
        server->send(message);
        for (;;) {
            {
                // The inbox is filled by the client's receiver thread, so it is read under the
                // same mutex.
                std::lock_guard<std::mutex> lock(client->inboxMutex);
                if (!client->inbox.empty()) break;
            }
            std::this_thread::yield();
        }
        // Only once the message is queued does a frame run, so the frame is the step that handles
        // it.
        pages::frame();
    }

    HomeScreen* home = nullptr;
    CloseScreen* quit = nullptr;
    QueueScreen* queue = nullptr;
};
} // namespace

TEST_F(OnlineMenusTest, QuitPageLogoutAbandonsTheGameAndCloses) {
    openQuitPage();
    pages::click(quit->logoutButton);
    pages::settle();
    EXPECT_EQ(pages::top(), login());
    // Logout must leave only the login page on the stack.
    EXPECT_EQ(pages::depth(), 1u);
    EXPECT_FALSE(client->connected);
    const auto sent = sentThroughDisconnect();
    ASSERT_GE(sent.size(), 2u);
    // The server must see LeaveGame just before the final Disconnect.
    EXPECT_EQ(sent[sent.size() - 2], MessageType::LeaveGame);
    EXPECT_EQ(sent.back(), MessageType::Disconnect);
}

TEST_F(OnlineMenusTest, QuitPageHomeAbandonsTheGameAndStaysConnected) {
    openQuitPage();
    pages::click(quit->homeButton);
    pages::settle();
    EXPECT_EQ(pages::top(), home);
    EXPECT_EQ(pages::depth(), 1u);
    EXPECT_TRUE(client->connected);
    // Going home leaves the game once but keeps the connection open.
    EXPECT_EQ(count(sentThroughDisconnect(), MessageType::LeaveGame), 1);
}

TEST_F(OnlineMenusTest, QuitPageExitAbandonsTheGameAndEndsTheProgramDisconnected) {
    openQuitPage();
    pages::click(quit->exitButton);
    // Exit stops the game at once, without waiting for settle.
    EXPECT_FALSE(Game::getInstance()->running);
    EXPECT_FALSE(client->connected);
    const auto sent = sentThroughDisconnect();
    EXPECT_EQ(count(sent, MessageType::LeaveGame), 1);
    EXPECT_EQ(sent.back(), MessageType::Disconnect);
}

TEST_F(OnlineMenusTest, OfflineQuitExitStillClosesAnOpenConnection) {
    // The offline quit page can be reached while connected: Escape on the login page.
    ScreenManager::getInstance()->switchTo(LoginScreenId);
    pages::settle();
    ASSERT_TRUE(client->connected);
    pages::pressEscape();
    pages::settle();
    pages::click(pages::page<OfflineCloseScreen>(OfflineCloseScreenId)->exitButton);
    EXPECT_FALSE(Game::getInstance()->running);
    EXPECT_FALSE(client->connected);
}

TEST_F(OnlineMenusTest, TheQueueIsJoinedOnEntryAndLeftOnceByBack) {
    openQueue();
    pages::click(queue->backButton);
    pages::settle();
    EXPECT_EQ(pages::top(), home);
    // Ten more frames give a repeated LeaveQueue time to appear; exactly one is allowed.
    pages::frames(10);
    const auto sent = sentThroughDisconnect();
    EXPECT_EQ(count(sent, MessageType::JoinQueue), 1);
    EXPECT_EQ(count(sent, MessageType::LeaveQueue), 1);
}

TEST_F(OnlineMenusTest, AFoundGameShowsOnTheCardAndEscapeKeepsTheQueuePlace) {
    openQueue();
    // Set beforehand so the test can show that a found game clears it.
    client->gameOver = true;
    deliver(protocol::foundGame());
    EXPECT_TRUE(queue->gameFound);
    EXPECT_EQ(pages::plain(queue->status->text.getString()), "Game found!");
    EXPECT_FALSE(queue->backButton->visible);
    EXPECT_FALSE(client->gameOver);
    EXPECT_TRUE(client->versusMode);

    pages::pressEscape();
    pages::settle();
    EXPECT_EQ(pages::top(), home);
    // Escape after a found game closes the card without sending LeaveQueue.
    EXPECT_EQ(count(sentThroughDisconnect(), MessageType::LeaveQueue), 0);
}

TEST_F(OnlineMenusTest, AFoundGameAfterTheCardClosedChangesNoPage) {
    openQueue();
    pages::pressEscape();
    pages::settle();
    ASSERT_EQ(pages::top(), home);
    deliver(protocol::foundGame());
    // With the queue card gone, the found game must not mark it or push any page.
    EXPECT_FALSE(queue->gameFound);
    EXPECT_EQ(pages::top(), home);
    EXPECT_EQ(pages::depth(), 1u);
    pages::frames(10);
    EXPECT_EQ(pages::top(), home);
}

TEST_F(OnlineMenusTest, AFoundGameUnderANotificationLeavesTheCardSearching) {
    openQueue();
    // A notification over the card keeps the found game from reaching it.
    ScreenManager::getInstance()->pushScreen(NotificationScreenId, "The passwords do not match.");
    pages::settle();
    deliver(protocol::foundGame());
    EXPECT_FALSE(queue->gameFound);
    EXPECT_NE(pages::plain(queue->status->text.getString()), "Game found!");
    EXPECT_TRUE(queue->backButton->visible);
}
