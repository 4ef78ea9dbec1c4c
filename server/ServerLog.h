#pragma once

#include <string>

// One line per event on standard output, stamped with the UTC time. Never pass a secret.
class ServerLog {
public:
    static void line(const std::string& text);
};
