/*
 * Turns the first line of a text file into the server address.
 */
#include "menus/ServerAddressFile.h"

#include <fstream>
#include <utility>

ServerAddressFile::ServerAddressFile(std::string path) : path(std::move(path)) {}

sf::IpAddress ServerAddressFile::read() const {
    std::ifstream file(path);
    std::string firstLine;
    std::getline(file, firstLine);
    // A missing file also leaves firstLine empty, because getline on an unopened stream reads
    // nothing.
    if (firstLine.empty()) return sf::IpAddress::None;
    return sf::IpAddress(firstLine);
}
