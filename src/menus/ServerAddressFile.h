#pragma once

#include <SFML/Network/IpAddress.hpp>

#include <string>

// The text file whose first line names the game server (a dotted address or a
// host name). Read afresh on every connection attempt, so a fixed file takes
// effect without a restart.
class ServerAddressFile {
  public:
    explicit ServerAddressFile(std::string path);

    // An invalid address when the file is missing, empty or names nothing
    // resolvable; connecting to it then fails like any unreachable server.
    sf::IpAddress read() const;

    // Relative to the working directory.
    std::string path;
};
