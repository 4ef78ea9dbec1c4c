/*
 * Drives one simulated player over an asio socket using length-prefixed frames: readHeader reads a
 * fixed-size length, readBody reads that many bytes, and onMessage dispatches the packet. Outgoing
 * packets go through a queue, so at most one async_write is in flight. A bot moves through
 * connect, registerAccount and play, and stop ends it. The first reply after registerAccount is
 * read as a bare bool; after that, packets carry a type code. Game states arrive as own/opponent
 * pairs, which onPair checks for numbering and timing while move and checkSwapShown time random
 * swaps.
 */
#include "LoadBot.h"

#include "net/MessageType.h"
#include "net/Protocol.h"

namespace {
// Keep-alives start only once the account reply has arrived, from onMessage.
constexpr auto KeepAliveInterval = std::chrono::seconds(4);
// About what a quick human manages.
constexpr int MinMoveGapMs = 200, MaxMoveGapMs = 400;
// Cells cleared within this long are treated as having no colour in move(), so no swap is tried on
// them.
constexpr auto ClearingTime = std::chrono::milliseconds(2300);
// A pending swap that has not shown within 2 s is counted in swapsNotSeen and dropped.
constexpr auto SwapGiveUp = std::chrono::seconds(2);
} // namespace

LoadBot::LoadBot(asio::io_context& io, int index, std::uint32_t seed)
    : socket(io), keepAliveTimer(io), moveTimer(io), index(index), random(seed) {}

void LoadBot::connect(const asio::ip::tcp::endpoint& server, std::function<void(bool)> done) {
    socket.async_connect(server, [this, done = std::move(done)](const asio::error_code& error) {
        if (error) {
            done(false);
            return;
        }
        // open must be set before readHeader, because every read and write handler returns at once
        // while it is false. Setting no_delay keeps small packets from being held back by Nagle's
        // algorithm, which would add to the measured latency.
        open = true;
        socket.set_option(asio::ip::tcp::no_delay(true));
        readHeader();
        done(true);
    });
}

void LoadBot::registerAccount(std::function<void(bool)> done) {
    // The next packet received goes to this callback as a bool instead of being dispatched by
    // type.
    accountReply = std::move(done);
    send(protocol::registerAccount("loadbot" + std::to_string(index), "bench-password"));
}

void LoadBot::play() {
    playing = true;
    send(protocol::joinQueue());
    scheduleMove();
}

void LoadBot::stop() {
    playing = false;
    // Clearing open before cancelling and closing makes the aborted handlers return at their !open
    // check, so a deliberate stop is not counted as a dropped connection.
    open = false;
    asio::error_code ignored;
    keepAliveTimer.cancel();
    moveTimer.cancel();
    socket.close(ignored);
}

void LoadBot::readHeader() {
    asio::async_read(socket, asio::buffer(header), [this](const asio::error_code& error, std::size_t) {
        if (!open) return;
        if (error) {
            measured.dropped = true;
            open = false;
            return;
        }
        // The body read is chained from the header handler, and the next header read is chained
        // from the body handler, so only one read is outstanding at a time.
        readBody(framing::readLength(header));
    });
}

void LoadBot::readBody(std::uint32_t length) {
    body.resize(length);
    asio::async_read(socket, asio::buffer(body), [this](const asio::error_code& error, std::size_t) {
        if (!open) return;
        if (error) {
            measured.dropped = true;
            open = false;
            return;
        }
        onMessage(framing::toPacket(body));
        // onMessage may end the connection, and in that case no further read is started.
        if (open) readHeader();
    });
}

void LoadBot::onMessage(sf::Packet packet) {
    if (accountReply) {
        bool accepted = false;
        packet >> accepted;
        // The callback is moved out and cleared before it runs, so every later packet, including
        // keep-alive answers, takes the typed path.
        auto reply = std::move(accountReply);
        accountReply = nullptr;
        // Keep-alives only from now on: their answers must not pass for the reply.
        keepAlive();
        reply(accepted);
        return;
    }
    // If the code cannot be read, it stays -1 and falls through to the default case.
    sf::Int32 code = -1;
    packet >> code;
    const auto type = static_cast<MessageType>(code);
    // The two halves of a pair must come back to back. Anything else in between is a fault, and
    // the lone half is thrown away.
    if (firstHalf && type != MessageType::GameState) {
        fault("message " + std::to_string(code) + " between the halves of a pair");
        firstHalf.reset();
    }
    switch (type) {
    case MessageType::FoundGame:
        inMatch = true;
        // Clearing havePair means the first pair of a new match is not compared with the numbers
        // of the previous match.
        havePair = false;
        lastOwnNumber = lastOpponentNumber = 0;
        pendingSwap.reset();
        break;
    case MessageType::GameState: {
        if (!inMatch) {
            fault("a state outside a match");
            break;
        }
        GSO state;
        packet >> state;
        // The first GameState of a pair is the bot's own board and the second is the opponent's.
        if (!firstHalf) {
            firstHalf = std::move(state);
        } else {
            GSO first = std::move(*firstHalf);
            firstHalf.reset();
            onPair(first, state);
        }
        break;
    }
    case MessageType::GameOver:
    case MessageType::Victory:
        inMatch = false;
        ++measured.matchesEnded;
        // The bot re-queues after each end only while play() is in effect.
        if (playing) send(protocol::joinQueue());
        break;
    default:
        break;
    }
}

void LoadBot::onPair(const GSO& ownState, const GSO& opponentState) {
    const Clock::time_point now = Clock::now();
    ++measured.pairs;
    if (havePair) {
        // Every pair carries the next state of each board, one number on.
        if (ownState.stateNumber != lastOwnNumber + 1 || opponentState.stateNumber != lastOpponentNumber + 1)
            fault("state numbers " + std::to_string(ownState.stateNumber) + "/" +
                  std::to_string(opponentState.stateNumber) + " after " + std::to_string(lastOwnNumber) + "/" +
                  std::to_string(lastOpponentNumber));
        // Gaps are measured only from the second pair of a match onward, since the first pair has
        // nothing before it.
        const double gapMs = std::chrono::duration<double, std::milli>(now - lastPairAt).count();
        if (gapMs > LateGapMs) ++measured.latePairs;
        measured.longestGapMs = std::max(measured.longestGapMs, gapMs);
    }
    havePair = true;
    lastOwnNumber = ownState.stateNumber;
    lastOpponentNumber = opponentState.stateNumber;
    lastPairAt = now;

    if (ownState.rose) {
        ++rises;
        // When the board rises, the row at index r takes the deadline of row r-1 and row 0 starts
        // clear, so each deadline stays with its cell. For example, a cell at row 3 moves to row
        // 4.
        for (int row = GSO::Rows - 1; row > 0; --row)
            for (int column = 0; column < GSO::Columns; ++column)
                clearingUntil[row][column] = clearingUntil[row - 1][column];
        for (int column = 0; column < GSO::Columns; ++column) clearingUntil[0][column] = {};
    }
    // Cleared cells outside the board are ignored rather than indexing past the array.
    for (const CellPosition& cell : ownState.clearedCells)
        if (cell.row >= 0 && cell.row < GSO::Rows && cell.column >= 0 && cell.column < GSO::Columns)
            clearingUntil[cell.row][cell.column] = now + ClearingTime;
    own = ownState;
    checkSwapShown(ownState, now);
}

void LoadBot::checkSwapShown(const GSO& ownState, Clock::time_point now) {
    if (!pendingSwap) return;
    const PendingSwap& swap = *pendingSwap;
    // The row is corrected by the rises since the swap was sent. A swap sent on row 2 is looked
    // for on row 4 after two rises. The count only grows, so the row cannot go below the sent row.
    const int row = swap.row + static_cast<int>(rises - swap.risesAtSend);
    // The swap counts as shown once the two cells hold the sent colours in reverse order.
    if (row < GSO::Rows && ownState.board[row][swap.column] == swap.right &&
        ownState.board[row][swap.column + 1] == swap.left) {
        measured.swapLatencyMs.push_back(std::chrono::duration<double, std::milli>(now - swap.sentAt).count());
        pendingSwap.reset();
    } else if (now - swap.sentAt > SwapGiveUp) {
        ++measured.swapsNotSeen;
        pendingSwap.reset();
    }
}

void LoadBot::scheduleMove() {
    // The gap is 200 plus a value from 0 to 200, so 200–400 ms inclusive.
    const int gap = MinMoveGapMs + static_cast<int>(random() % (MaxMoveGapMs - MinMoveGapMs + 1));
    moveTimer.expires_after(std::chrono::milliseconds(gap));
    moveTimer.async_wait([this](const asio::error_code& error) {
        // A cancelled timer, a bot that has stopped playing or a closed socket ends the chain of
        // moves.
        if (error || !playing || !open) return;
        move();
        scheduleMove();
    });
}

void LoadBot::move() {
    // No move is made before the first full pair of a match has filled own.
    if (!inMatch || !havePair) return;
    // Values 0–7 out of 0–99 give a raise on about 8 in 100 moves.
    if (random() % 100 < 8) {
        send(protocol::raise());
        return;
    }
    const Clock::time_point now = Clock::now();
    auto colour = [&](int row, int column) {
        const int value = own.board[row][column];
        // Only values 1 to 5 count as colours. Any other value, or a cell still clearing, reads as
        // 0 and cannot be swapped.
        return (value >= 1 && value <= 5 && clearingUntil[row][column] < now) ? value : 0;
    };
    // A swap of two different colours side by side: the server takes it and
    // the board shows it at once, so its arrival can be timed.
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Rows are drawn from 0–7 only, and the column stops one short of the last, so column + 1
        // stays on the board.
        const int row = static_cast<int>(random() % 8);
        const int column = static_cast<int>(random() % (GSO::Columns - 1));
        const int left = colour(row, column), right = colour(row, column + 1);
        if (left == 0 || right == 0 || left == right) continue;
        send(protocol::cursorMove(column, row));
        send(protocol::swap(static_cast<sf::Uint8>(row), static_cast<sf::Uint8>(column), static_cast<sf::Uint8>(row),
                            static_cast<sf::Uint8>(column + 1)));
        ++measured.swapsSent;
        // Only one swap is timed at a time. Swaps sent while one is pending still count in
        // swapsSent, but they get no latency.
        if (!pendingSwap) pendingSwap = PendingSwap{row, column, left, right, rises, now};
        return;
    }
}

void LoadBot::keepAlive() {
    keepAliveTimer.expires_after(KeepAliveInterval);
    keepAliveTimer.async_wait([this](const asio::error_code& error) {
        if (error || !open) return;
        send(protocol::checkAlive());
        keepAlive();
    });
}

void LoadBot::send(const sf::Packet& packet) {
    if (!open) return;
    outgoing.push_back(framing::encode(packet));
    // A write is started only when the queue was empty. Otherwise the completion handler of the
    // write in flight continues the chain. std::deque::push_back leaves the front element where it
    // is, so the buffer being written stays valid.
    if (outgoing.size() == 1) writeNext();
}

void LoadBot::writeNext() {
    asio::async_write(socket, asio::buffer(outgoing.front()), [this](const asio::error_code& error, std::size_t) {
        if (!open) return;
        if (error) {
            measured.dropped = true;
            open = false;
            return;
        }
        // The frame is popped only after its write completes, because asio reads from it until
        // then.
        outgoing.pop_front();
        if (!outgoing.empty()) writeNext();
    });
}

void LoadBot::fault(const std::string& text) {
    ++measured.outOfOrder;
    // Every fault is counted, but only the first text is kept, tagged with the bot's index.
    if (measured.firstFault.empty()) measured.firstFault = "bot " + std::to_string(index) + ": " + text;
}
