#pragma once

#include "net/GSO.h"
#include "net/MessageType.h"

#include <SFML/Network/IpAddress.hpp>
#include <SFML/Network/Packet.hpp>
#include <SFML/Network/TcpSocket.hpp>
#include <SFML/System/Clock.hpp>

#include <atomic>
#include <mutex>
#include <queue>
#include <string>
#include <thread>

// The game's one connection to the server. A receiving thread queues every
// incoming message; the frame loop applies at most one per frame to the flags
// and states below, which the screens poll.
class ClientManager {
public:
    static ClientManager* getInstance();
    ~ClientManager();

    bool connect(sf::IpAddress address);
    void update();
    bool login(const std::string& username, const std::string& password);
    bool registerAccount(const std::string& username, const std::string& password);
    void joinQueue();
    void leaveQueue();
    void startSinglePlayer();
    // The cursor's cell first, then the cell it swaps with; rows count from the bottom.
    void requestSwap(sf::Uint8 row, sf::Uint8 column, sf::Uint8 otherRow, sf::Uint8 otherColumn);
    void requestRaise();
    void sendCursor(sf::Int32 column, sf::Int32 row);
    void leaveGame();
    void disconnect();
    void receiveLoop();

    // True once strictly more than the limit has passed: at exactly 4.0 s no
    // keep-alive goes out yet.
    static bool isOverdue(float elapsedSeconds, int limitSeconds) {
        return elapsedSeconds > static_cast<float>(limitSeconds);
    }

    // SFML keeps the socket handle to itself; shutting the socket down is the
    // only way to wake a thread blocked in receive (closing it does not).
    class WakeableSocket : public sf::TcpSocket {
    public:
        void shutdown();
    };

    std::atomic<bool> connected{false};
    bool won = false;
    std::string username = "default";
    sf::Int32 highScore = 0;
    sf::Int32 gamesPlayed = 0;
    sf::Int32 gamesWon = 0;
    sf::Int32 spareStat = 0;
    float winRatio = 0.f;
    std::string opponentName;
    GSO playerOne;
    GSO playerTwo;
    int nextVersusSlot = 0;
    sf::Int32 finalScore = 0;
    bool versusMode = false;
    bool newState = false;
    bool gameOver = false;
    std::thread receiverThread;
    WakeableSocket socket;
    std::queue<sf::Packet> inbox;
    std::mutex inboxMutex;
    sf::Clock keepAliveClock;
    int keepAliveSeconds = 4;
    sf::Clock responseClock;
    int responseTimeoutSeconds = 10;
    unsigned short port = ServerPort;

private:
    ClientManager() = default;

    void apply(sf::Packet message);
    void loseConnection(const std::string& message);
    // Sends the account request and waits for the reply with the loading
    // thread running. False on a refusal or when the server stays silent.
    bool requestAccount(sf::Packet request, const char* sentLine, const char* receivedLine,
                        const char* waitingLine);
    bool takeReply(sf::Packet& reply);
    void clearInbox();
};
