#pragma once

#include "Framing.h"

#include "net/GSO.h"

#include <SFML/Network/Packet.hpp>
#include <asio.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

// One client of the load benchmark: registers, queues, plays random swaps in
// its versus matches and queues again after each, while it times how long a
// swap takes to show on its board and checks every pair it is sent.
class LoadBot {
public:
    using Clock = std::chrono::steady_clock;
    // Twice the server's heartbeat: a pair this late means the server fell behind.
    static constexpr double LateGapMs = 500;

    struct Figures {
        std::vector<double> swapLatencyMs;
        long pairs = 0;
        long latePairs = 0;
        double longestGapMs = 0;
        long outOfOrder = 0;
        long matchesEnded = 0;
        long swapsSent = 0;
        long swapsNotSeen = 0;
        bool dropped = false;
        std::string firstFault;
    };

    LoadBot(asio::io_context& io, int index, std::uint32_t seed);

    void connect(const asio::ip::tcp::endpoint& server, std::function<void(bool)> done);
    void registerAccount(std::function<void(bool)> done);
    // Joins the queue, and again after every match, until stop().
    void play();
    void stop();
    const Figures& figures() const { return measured; }

private:
    struct PendingSwap {
        int row = 0, column = 0;
        int left = 0, right = 0;
        long risesAtSend = 0;
        Clock::time_point sentAt;
    };

    void readHeader();
    void readBody(std::uint32_t length);
    void onMessage(sf::Packet packet);
    void onPair(const GSO& own, const GSO& opponent);
    void checkSwapShown(const GSO& own, Clock::time_point now);
    void send(const sf::Packet& packet);
    void writeNext();
    void keepAlive();
    void scheduleMove();
    void move();
    void fault(const std::string& text);

    asio::ip::tcp::socket socket;
    asio::steady_timer keepAliveTimer;
    asio::steady_timer moveTimer;
    int index;
    std::mt19937 random;
    bool open = false;
    bool playing = false;
    std::function<void(bool)> accountReply;

    std::array<unsigned char, framing::HeaderBytes> header{};
    std::vector<unsigned char> body;
    std::deque<std::vector<unsigned char>> outgoing;

    bool inMatch = false;
    std::optional<GSO> firstHalf;
    bool havePair = false;
    GSO own;
    sf::Int32 lastOwnNumber = 0, lastOpponentNumber = 0;
    Clock::time_point lastPairAt;
    long rises = 0;
    // Cells listed as cleared lately: swapping them would be refused.
    Clock::time_point clearingUntil[GSO::Rows][GSO::Columns] = {};
    std::optional<PendingSwap> pendingSwap;
    Figures measured;
};
