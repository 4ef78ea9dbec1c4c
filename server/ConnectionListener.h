#pragma once

#include "net/Protocol.h"

#include <string>

// Whoever handles what arrives on a connection (a session).
class ConnectionListener {
public:
    virtual ~ConnectionListener() = default;
    virtual void onMessage(const protocol::ClientMessage& message) = 0;
    // Called once, whoever closed the connection; nothing arrives afterwards.
    virtual void onClosed(const std::string& reason) = 0;
};
