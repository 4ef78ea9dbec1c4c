/*
 * Converts between SFML packets and the length-prefixed frames on the wire. Connection reads the
 * header with readLength and wraps each body with toPacket.
 */
#include "Framing.h"

namespace framing {

std::uint32_t readLength(const std::array<unsigned char, HeaderBytes>& header) {
    return (std::uint32_t(header[0]) << 24) | (std::uint32_t(header[1]) << 16) | (std::uint32_t(header[2]) << 8) |
           std::uint32_t(header[3]);
}

std::vector<unsigned char> encode(const sf::Packet& packet) {
    const auto size = static_cast<std::uint32_t>(packet.getDataSize());
    std::vector<unsigned char> frame;
    frame.reserve(HeaderBytes + size);
    // Writes the size high byte first: a 300-byte packet gets the header 00 00 01 2C.
    for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<unsigned char>(size >> shift));
    const auto* data = static_cast<const unsigned char*>(packet.getData());
    frame.insert(frame.end(), data, data + size);
    return frame;
}

sf::Packet toPacket(const std::vector<unsigned char>& body) {
    sf::Packet packet;
    // An empty body yields an empty packet without calling append.
    if (!body.empty()) packet.append(body.data(), body.size());
    return packet;
}

} // namespace framing
