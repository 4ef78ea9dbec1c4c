/*
 * Builds every message the client and server exchange, and reads client messages on the server
 * side. Each builder starts from message(), which writes the Int32 code, then appends its fields
 * in the order readClientMessage reads them back. The two account replies are the only ones
 * without a code. readClientMessage reads the code and the fields that type carries, and rejects
 * the result unless every read succeeded and nothing is left over. isBareMessage inspects a copy,
 * so the caller's packet keeps its read position.
 */
#include "net/Protocol.h"

namespace protocol {
namespace {
sf::Packet message(MessageType type) {
    sf::Packet packet;
    packet << static_cast<sf::Int32>(type);
    return packet;
}

sf::Packet credentials(MessageType type, const std::string& username, const std::string& password) {
    sf::Packet packet = message(type);
    packet << username << password;
    return packet;
}
} // namespace

sf::Packet login(const std::string& username, const std::string& password) {
    return credentials(MessageType::Login, username, password);
}

sf::Packet registerAccount(const std::string& username, const std::string& password) {
    return credentials(MessageType::Register, username, password);
}

sf::Packet startSinglePlayer() { return message(MessageType::StartSinglePlayer); }

// Each coordinate travels as a single byte, matching the Uint8 fields that readClientMessage
// fills.
sf::Packet swap(sf::Uint8 row, sf::Uint8 column, sf::Uint8 otherRow, sf::Uint8 otherColumn) {
    sf::Packet packet = message(MessageType::Swap);
    packet << row << column << otherRow << otherColumn;
    return packet;
}

sf::Packet raise() { return message(MessageType::Raise); }
sf::Packet disconnect() { return message(MessageType::Disconnect); }
sf::Packet checkAlive() { return message(MessageType::CheckAlive); }
sf::Packet joinQueue() { return message(MessageType::JoinQueue); }
sf::Packet leaveQueue() { return message(MessageType::LeaveQueue); }
sf::Packet leaveGame() { return message(MessageType::LeaveGame); }

sf::Packet cursorMove(sf::Int32 column, sf::Int32 row) {
    sf::Packet packet = message(MessageType::CursorMove);
    packet << column << row;
    return packet;
}

sf::Packet gameState(const GSO& state) {
    sf::Packet packet = message(MessageType::GameState);
    packet << state;
    return packet;
}

sf::Packet gameOver() { return message(MessageType::GameOver); }

sf::Packet statsUpdate(const AccountStats& stats) {
    sf::Packet packet = message(MessageType::StatsUpdate);
    packet << stats;
    return packet;
}

sf::Packet foundGame() { return message(MessageType::FoundGame); }
sf::Packet victory() { return message(MessageType::Victory); }

sf::Packet serverFlag(bool flag) {
    sf::Packet packet = message(MessageType::ServerFlag);
    packet << flag;
    return packet;
}

sf::Packet opponentName(const std::string& name) {
    sf::Packet packet = message(MessageType::OpponentName);
    packet << name;
    return packet;
}

// There is no message code: the bool true comes first, then the statistics through AccountStats'
// own packet operator.
sf::Packet accountAccepted(const AccountStats& stats) {
    sf::Packet packet;
    packet << true << stats;
    return packet;
}

sf::Packet accountRefused() {
    sf::Packet packet;
    packet << false;
    return packet;
}

std::optional<ClientMessage> readClientMessage(sf::Packet packet) {
    sf::Int32 code = 0;
    if (!(packet >> code)) return std::nullopt;
    ClientMessage result;
    // Any Int32 is cast here. Codes outside the client list, such as 3 for GameState, reach the
    // default case and are refused.
    result.type = static_cast<MessageType>(code);
    switch (result.type) {
    case MessageType::Login:
    case MessageType::Register:
        packet >> result.username >> result.password;
        break;
    case MessageType::Swap:
        packet >> result.row >> result.column >> result.otherRow >> result.otherColumn;
        break;
    case MessageType::CursorMove:
        packet >> result.cursorColumn >> result.cursorRow;
        break;
    // These messages carry only their code, so a single extra byte after it fails the endOfPacket
    // test below.
    case MessageType::StartSinglePlayer:
    case MessageType::Raise:
    case MessageType::Disconnect:
    case MessageType::CheckAlive:
    case MessageType::JoinQueue:
    case MessageType::LeaveQueue:
    case MessageType::LeaveGame:
        break;
    default:
        return std::nullopt;
    }
    // This tests two things: that every field read succeeded, and that no bytes trail. A Swap with
    // only three bytes fails the first test, and a Raise with any extra data fails the second.
    if (!packet || !packet.endOfPacket()) return std::nullopt;
    return result;
}

bool isBareMessage(const sf::Packet& packet, MessageType type) {
    // Reading from a local copy leaves the caller's packet unread.
    sf::Packet copy = packet;
    sf::Int32 code = 0;
    return (copy >> code) && code == static_cast<sf::Int32>(type) && copy.endOfPacket();
}

} // namespace protocol
