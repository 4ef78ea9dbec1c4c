/*
 * Tests Connection directly over a real loopback socket pair, with a recording listener standing
 * in for the server and a plain asio socket as the client. The first test checks the outgoing
 * queue limit without ever running the io loop. The second writes three framed messages and a
 * half-close, then runs the io loop until the connection has nothing left to do.
 */
#include "Connection.h"

#include "net/Protocol.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// Keeps message types and close reasons in arrival order, so a test can check both the order and
// that a close is reported only once.
class RecordingListener : public ConnectionListener {
public:
    void onMessage(const protocol::ClientMessage& message) override { messages.push_back(message.type); }
    void onClosed(const std::string& reason) override { closeReasons.push_back(reason); }

    std::vector<MessageType> messages;
    std::vector<std::string> closeReasons;
};

// A connection on loopback whose peer is a plain socket the test controls.
struct ConnectedPair {
    asio::io_context io;
    asio::ip::tcp::socket peer{io};
    std::shared_ptr<Connection> connection;

    // The acceptor binds port 0 so the system picks a free port. The peer connects synchronously
    // before accept, which works because the connection waits in the listen backlog. The acceptor
    // is destroyed when the constructor ends, while the accepted socket lives on inside the
    // Connection.
    explicit ConnectedPair(const Connection::Limits& limits) {
        asio::ip::tcp::acceptor acceptor(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
        peer.connect(acceptor.local_endpoint());
        connection = std::make_shared<Connection>(acceptor.accept(), limits);
    }
};
} // namespace

TEST(Connection, AClientThatLetsTooMuchPileUpIsDroppedOnce) {
    Connection::Limits limits;
    limits.maxQueuedBytes = 4096;
    ConnectedPair pair(limits);
    RecordingListener listener;
    pair.connection->start(listener);

    // Nothing is written while the io loop does not run, so everything queues.
    GSO state;
    const sf::Packet packet = protocol::gameState(state);
    // Ten packets are sent so the queued total passes the 4096-byte limit. The single close reason
    // expected below shows that sends after the drop add no second report.
    for (int i = 0; i < 10; ++i) pair.connection->send(packet);
    EXPECT_FALSE(pair.connection->isOpen());
    ASSERT_EQ(listener.closeReasons.size(), 1u);
    EXPECT_EQ(listener.closeReasons[0], "not reading its messages");
}

TEST(Connection, MessagesArriveInOrderAndAnEndOfStreamClosesOnce) {
    ConnectedPair pair(Connection::Limits{});
    RecordingListener listener;
    pair.connection->start(listener);

    std::vector<unsigned char> bytes;
    for (const sf::Packet& packet : {protocol::checkAlive(), protocol::raise(), protocol::leaveGame()}) {
        auto frame = framing::encode(packet);
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    asio::write(pair.peer, asio::buffer(bytes));
    // Half-closing the send side gives the connection an end of stream after the three frames,
    // which is what brings the single "closed by the client" report.
    pair.peer.shutdown(asio::ip::tcp::socket::shutdown_send);
    pair.io.run(); // ends once the connection has closed and nothing is left to do

    EXPECT_EQ(listener.messages,
              (std::vector<MessageType>{MessageType::CheckAlive, MessageType::Raise, MessageType::LeaveGame}));
    ASSERT_EQ(listener.closeReasons.size(), 1u);
    EXPECT_EQ(listener.closeReasons[0], "closed by the client");
}
