#pragma once

#include "net/AccountStats.h"
#include "net/GSO.h"
#include "net/MessageType.h"

#include <SFML/Network/Packet.hpp>

#include <optional>
#include <string>

// One builder per message, so both ends share a single definition of the wire format.
namespace protocol {

// Client to server.
sf::Packet login(const std::string& username, const std::string& password);
sf::Packet registerAccount(const std::string& username, const std::string& password);
sf::Packet startSinglePlayer();
// Rows count from 0 at the bottom.
sf::Packet swap(sf::Uint8 row, sf::Uint8 column, sf::Uint8 otherRow, sf::Uint8 otherColumn);
sf::Packet raise();
sf::Packet disconnect();
sf::Packet checkAlive();
sf::Packet joinQueue();
sf::Packet leaveQueue();
sf::Packet leaveGame();
sf::Packet cursorMove(sf::Int32 column, sf::Int32 row);

// Server to client.
sf::Packet gameState(const GSO& state);
sf::Packet gameOver();
sf::Packet statsUpdate(const AccountStats& stats);
sf::Packet foundGame();
sf::Packet victory();
sf::Packet serverFlag(bool flag);
sf::Packet opponentName(const std::string& name);
// The answer to Login and Register carries no message code: one bool, then
// the account's statistics when it is true.
sf::Packet accountAccepted(const AccountStats& stats);
sf::Packet accountRefused();

// A message from a client, as the server reads it.
struct ClientMessage {
    MessageType type = MessageType::CheckAlive;
    std::string username;
    std::string password;
    sf::Uint8 row = 0;
    sf::Uint8 column = 0;
    sf::Uint8 otherRow = 0;
    sf::Uint8 otherColumn = 0;
    sf::Int32 cursorColumn = 0;
    sf::Int32 cursorRow = 0;
};

// Empty when the code is not a client message, a field is missing, or bytes
// are left over: the server treats all three as a broken peer.
std::optional<ClientMessage> readClientMessage(sf::Packet packet);

// A packet that holds exactly one message code and nothing else.
bool isBareMessage(const sf::Packet& packet, MessageType type);

} // namespace protocol
