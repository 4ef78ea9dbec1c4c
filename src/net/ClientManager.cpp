/*
 * Keeps the single client connection to the game server. A background thread receives packets into
 * a mutex-guarded inbox, and each update takes at most one packet from it and applies it to the
 * shared game and account state. update also sends periodic keep-alives and gives up the
 * connection when no keep-alive answer has arrived within the timeout. Login and registration send
 * a request and then spin on the inbox until a reply or the timeout. connect must succeed before
 * the other sends. disconnect stops the thread before the socket is closed and then empties the
 * inbox.
 */
#include "net/ClientManager.h"

#include "core/BackgroundAnimation.h"
#include "core/Game.h"
#include "core/Screen.h"
#include "core/ScreenId.h"
#include "core/ScreenManager.h"
#include "net/AccountStats.h"
#include "net/Protocol.h"

#include <sys/socket.h>

#include <iostream>

namespace {
const char* const LostConnectionMessage =
    "The game lost connection with the server. The server may be down or your connection may have dropped.";
const char* const SilentServerMessage =
    "The game lost connection with the server. The server may be down or your connection may have dropped. "
    "Check to see if server is still up or your IP.txt file contains the servers IP";
} // namespace

// Shutting down a socket that is blocked in receive makes that receive return, which lets
// receiveLoop see that connected is now false.
void ClientManager::WakeableSocket::shutdown() {
    // Without a connection the handle is invalid and the call fails harmlessly.
    ::shutdown(getHandle(), SHUT_RDWR);
}

ClientManager* ClientManager::getInstance() {
    // A function-local static: built on the first call and destroyed at program exit, which runs
    // the destructor below.
    static ClientManager instance;
    return &instance;
}

ClientManager::~ClientManager() {
    // A running receiver thread at exit would abort the program.
    if (receiverThread.joinable()) disconnect();
}

bool ClientManager::connect(sf::IpAddress address) {
    Game::getInstance()->startLoading();
    // A zero timeout makes SFML's connect block until it succeeds or fails, with the loading
    // indicator shown around it.
    sf::Socket::Status status = socket.connect(address, port, sf::Time::Zero);
    versusMode = false;
    if (status != sf::Socket::Done) {
        connected = false;
        Game::getInstance()->stopLoading();
        return false;
    }
    connected = true;
    // Both clocks restart, so a fresh connection is not judged by time that passed before it
    // existed.
    keepAliveClock.restart();
    responseClock.restart();
    // The thread starts only after connected is true; otherwise receiveLoop would return at once.
    receiverThread = std::thread(&ClientManager::receiveLoop, this);
    Game::getInstance()->stopLoading();
    return true;
}

void ClientManager::receiveLoop() {
    // Ends once disconnect() clears connected and the socket shutdown wakes the blocked receive.
    while (connected) {
        sf::Packet packet;
        if (socket.receive(packet) == sf::Socket::Done) {
            std::lock_guard<std::mutex> lock(inboxMutex);
            inbox.push(packet);
        } else {
            // The server has closed: receive fails at once until disconnect().
            std::this_thread::yield();
        }
    }
}

// Applies at most one packet per call. For example, four queued packets take four updates to
// apply, and the keep-alive checks run on every call.
void ClientManager::update() {
    if (!connected) return;
    sf::Packet message;
    bool hasMessage = false;
    {
        std::lock_guard<std::mutex> lock(inboxMutex);
        if (!inbox.empty()) {
            message = inbox.front();
            inbox.pop();
            hasMessage = true;
        }
    }
    if (hasMessage) apply(message);

    if (isOverdue(keepAliveClock.getElapsedTime().asSeconds(), keepAliveSeconds)) {
        keepAliveClock.restart();
        sf::Packet checkAlive = protocol::checkAlive();
        socket.send(checkAlive);
        std::cout << "Send check alive packet" << std::endl;
    }
    // responseClock is restarted only on connect, on a CheckAlive packet in apply, or when
    // takeReply skips one. Game states alone therefore do not keep the connection alive.
    if (isOverdue(responseClock.getElapsedTime().asSeconds(), responseTimeoutSeconds))
        loseConnection(LostConnectionMessage);
}

void ClientManager::apply(sf::Packet message) {
    std::cout << std::endl;
    sf::Int32 code = -1;
    message >> code;
    switch (static_cast<MessageType>(code)) {
    case MessageType::GameState:
        // In versus mode, states alternate between the two slots. After a found game, three states
        // go to playerOne, playerTwo, then playerOne again.
        if (!versusMode) {
            message >> playerOne;
            std::cout << "were updating the gso \n";
        } else if (nextVersusSlot == 0) {
            std::cout << "I've got player one's GSO! \n";
            message >> playerOne;
            nextVersusSlot = 1;
        } else {
            message >> playerTwo;
            std::cout << "I've got player two's GSO! \n";
            nextVersusSlot = 0;
        }
        newState = true;
        break;
    case MessageType::GameOver:
        gameOver = true;
        won = false;
        // The score is saved before playerOne is reset to an empty state.
        finalScore = playerOne.score;
        playerOne = GSO();
        std::cout << "game Over \n";
        break;
    case MessageType::CheckAlive:
        responseClock.restart();
        std::cout << "Receive check alive packet" << std::endl;
        break;
    case MessageType::StatsUpdate: {
        // Fields missing from a short message keep their current values.
        AccountStats stats{username, highScore, gamesPlayed, gamesWon, spareStat};
        message >> stats;
        highScore = stats.highScore;
        gamesPlayed = stats.gamesPlayed;
        gamesWon = stats.gamesWon;
        spareStat = stats.spareStat;
        break;
    }
    case MessageType::FoundGame: {
        // A match found just after the player closed the queue page must not
        // reach whatever page is on top now.
        ScreenManager* screens = ScreenManager::getInstance();
        Screen* top = screens->currentScreen();
        auto queuePage = screens->screens.find(QueueScreenId);
        // The queue page's hook runs only when the queue page is the current top page.
        if (top && queuePage != screens->screens.end() && top == queuePage->second) top->onGameFound();
        versusMode = true;
        // A match that ended on player one's state must not shift the next one.
        nextVersusSlot = 0;
        std::cout << "Receive found game packet" << std::endl;
        break;
    }
    case MessageType::Victory:
        won = true;
        gameOver = true;
        break;
    case MessageType::ServerFlag: {
        // The flag is read and thrown away.
        bool unused = false;
        message >> unused;
        break;
    }
    case MessageType::OpponentName:
        message >> opponentName;
        break;
    default:
        break;
    }
}

// Order matters: switch to the login page, start the fade, then push the notice on top of it.
// disconnect() comes last and joins the receiver thread.
void ClientManager::loseConnection(const std::string& message) {
    std::cout << "No response from server, disconnecting" << std::endl;
    ScreenManager* screens = ScreenManager::getInstance();
    screens->switchTo(LoginScreenId);
    BackgroundAnimation::getInstance()->state = FadingIn;
    screens->pushScreen(NotificationScreenId, message);
    disconnect();
}

bool ClientManager::login(const std::string& username, const std::string& password) {
    return requestAccount(protocol::login(username, password), "Send login packet", "Receive login packet",
                          "looping...");
}

bool ClientManager::registerAccount(const std::string& username, const std::string& password) {
    return requestAccount(protocol::registerAccount(username, password), "Sending register packet",
                          "Receive register packet", nullptr);
}

// Clears the inbox first, so no stale packet is taken as the reply, then spins on the calling
// thread while the receiver fills the inbox. The timeout counts from the last keep-alive answer,
// not from this send. waitingLine may be null, in which case nothing is printed while waiting.
bool ClientManager::requestAccount(sf::Packet request, const char* sentLine, const char* receivedLine,
                                   const char* waitingLine) {
    clearInbox();
    socket.send(request);
    std::cout << sentLine << std::endl;
    Game::getInstance()->startLoading();
    sf::Packet reply;
    while (!takeReply(reply)) {
        if (waitingLine) std::cout << waitingLine << std::endl;
        if (isOverdue(responseClock.getElapsedTime().asSeconds(), responseTimeoutSeconds)) {
            Game::getInstance()->stopLoading();
            loseConnection(SilentServerMessage);
            return false;
        }
    }
    Game::getInstance()->stopLoading();
    std::cout << receivedLine << std::endl;

    bool accepted = false;
    // The reply opens with an acceptance bool. A failed read or a refusal returns false and leaves
    // every stored stat unchanged.
    if (!(reply >> accepted) || !accepted) return false;
    // Prefilled so that fields missing from a short reply keep their current values; unlike a
    // stats update, this path also takes the username.
    AccountStats stats{username, highScore, gamesPlayed, gamesWon, spareStat};
    reply >> stats;
    username = stats.username;
    highScore = stats.highScore;
    gamesPlayed = stats.gamesPlayed;
    gamesWon = stats.gamesWon;
    spareStat = stats.spareStat;
    return true;
}

// Skips bare keep-alive answers, restarting responseClock for each one, and hands back the first
// other packet.
bool ClientManager::takeReply(sf::Packet& reply) {
    std::lock_guard<std::mutex> lock(inboxMutex);
    while (!inbox.empty()) {
        // The answer to a keep-alive sent just before the request cannot be
        // the account reply (that opens with one bool byte): it only shows
        // the server is alive.
        if (protocol::isBareMessage(inbox.front(), MessageType::CheckAlive)) {
            inbox.pop();
            responseClock.restart();
            continue;
        }
        reply = inbox.front();
        inbox.pop();
        return true;
    }
    return false;
}

void ClientManager::clearInbox() {
    std::lock_guard<std::mutex> lock(inboxMutex);
    // Replaces the queue with an empty one under the lock.
    inbox = std::queue<sf::Packet>();
}

// Each send method from here on builds one packet through the protocol helpers and sends it on the
// shared socket; none of them waits for a reply.
void ClientManager::joinQueue() {
    sf::Packet packet = protocol::joinQueue();
    socket.send(packet);
    std::cout << "Sending joinQueue packet" << std::endl;
}

void ClientManager::leaveQueue() {
    sf::Packet packet = protocol::leaveQueue();
    socket.send(packet);
    std::cout << "Sending leaveQueue packet" << std::endl;
}

void ClientManager::startSinglePlayer() {
    // Cleared so that the end flags of a previous game do not carry over into the new one.
    gameOver = false;
    // After a versus match the states must land in playerOne again.
    versusMode = false;
    nextVersusSlot = 0;
    sf::Packet packet = protocol::startSinglePlayer();
    socket.send(packet);
}

void ClientManager::requestSwap(sf::Uint8 row, sf::Uint8 column, sf::Uint8 otherRow, sf::Uint8 otherColumn) {
    sf::Packet packet = protocol::swap(row, column, otherRow, otherColumn);
    socket.send(packet);
}

void ClientManager::requestRaise() {
    sf::Packet packet = protocol::raise();
    socket.send(packet);
}

// Takes column before row, the reverse of requestSwap's order.
void ClientManager::sendCursor(sf::Int32 column, sf::Int32 row) {
    sf::Packet packet = protocol::cursorMove(column, row);
    socket.send(packet);
}

void ClientManager::leaveGame() {
    sf::Packet packet = protocol::leaveGame();
    socket.send(packet);
}

void ClientManager::disconnect() {
    // Cleared first, so receiveLoop ends on its next check once the shutdown below wakes its
    // receive.
    connected = false;
    sf::Packet packet = protocol::disconnect();
    socket.send(packet);
    std::cout << "Sending disconnect packet" << std::endl;
    // Wake the receiver and let it finish before the socket is closed under it.
    socket.shutdown();
    if (receiverThread.joinable()) receiverThread.join();
    // The socket is closed only after the join, so the thread never receives on a closed socket.
    socket.disconnect();
    // Only now can nothing more arrive that a later connection would mistake for its own.
    clearInbox();
}
