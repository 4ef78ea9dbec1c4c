#pragma once

#include "ServerHarness.h"
#include "VersusClientModel.h"

#include <cstdint>
#include <functional>
#include <string>

// A raw-socket player for loopback versus tests: registers on construction and
// reads the server's messages through a VersusClientModel.
class VersusBot {
public:
    VersusBot(unsigned short port, const std::string& name, const std::string& password = "secret1");

    // Reads until done() holds, calling onPair after every whole pair. False when
    // the connection closed first.
    bool readUntil(const std::function<bool()>& done, const std::function<void()>& onPair = {});
    // A keep-alive round trip; what came before the answer is in the model.
    bool pong();
    // Plays random swaps, cursor moves and raises on every pair until the match
    // ends; false when the connection closed first.
    bool playRandomly(std::uint32_t seed, int raisePercent);

    // A fresh model for the next match.
    void forgetMatch() { model = VersusClientModel(); }

    std::string name;
    bool registered = false;
    TestClient client;
    VersusClientModel model;
    int pongs = 0;
};
