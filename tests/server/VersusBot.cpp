/*
 * Runs VersusBot's reading and playing loops. Every received message passes through model.apply,
 * while pongs counts CheckAlive replies so pong can tell when its own keep-alive came back.
 * playRandomly drives readUntil with an onPair callback that answers each complete pair with
 * random moves.
 */
#include "VersusBot.h"

#include "net/Protocol.h"

#include <random>

VersusBot::VersusBot(unsigned short port, const std::string& name, const std::string& password)
    : name(name), client(port) {
    registered = client.registerAccount(name, password);
}

bool VersusBot::readUntil(const std::function<bool()>& done, const std::function<void()>& onPair) {
    sf::Packet packet;
    while (client.receive(packet)) {
        if (messageCode(packet) == static_cast<sf::Int32>(MessageType::CheckAlive)) ++pongs;
        const int pairsBefore = model.pairs;
        model.apply(packet);
        // model.pairs changes only when the second GameState of a pair is applied, so onPair fires
        // once per complete pair.
        if (onPair && model.pairs != pairsBefore) onPair();
        if (done()) return true;
    }
    return false;
}

bool VersusBot::pong() {
    const int before = pongs;
    client.send(protocol::checkAlive());
    return readUntil([&] { return pongs > before; });
}

bool VersusBot::playRandomly(std::uint32_t seed, int raisePercent) {
    // With a fixed seed, the same stream of pairs gets the same moves on every run.
    std::mt19937 random(seed);
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    return readUntil([&] { return model.ended; },
                     [&] {
                         if (chance(30)) {
                             // As the versus screen does: the cursor step, then the swap at it.
                             const auto row = static_cast<sf::Uint8>(random() % 8);
                             // column stays at 6 or below, so the swap partner at column + 1 is at
                             // most 7.
                             const auto column = static_cast<sf::Uint8>(random() % 7);
                             client.send(protocol::cursorMove(column, row));
                             client.send(protocol::swap(row, column, row, static_cast<sf::Uint8>(column + 1)));
                         }
                         if (chance(raisePercent)) client.send(protocol::raise());
                     });
}
