#pragma once

#include <SFML/Network/Packet.hpp>

#include <array>
#include <cstdint>
#include <vector>

// SFML's stream framing: a 4-byte big-endian length, then the packet bytes.
namespace framing {

constexpr std::size_t HeaderBytes = 4;

std::uint32_t readLength(const std::array<unsigned char, HeaderBytes>& header);
std::vector<unsigned char> encode(const sf::Packet& packet);
sf::Packet toPacket(const std::vector<unsigned char>& body);

} // namespace framing
