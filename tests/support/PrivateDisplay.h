#pragma once

#include <string>

// A virtual X display of its own for a test that drives the real game binary:
// other tests' windows on the suite's shared display can neither cover its
// window nor receive the keys meant for it.
class PrivateDisplay {
public:
    explicit PrivateDisplay(const std::string& screen = "1920x1080x24");
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool started() const { return !name.empty(); }
    // ":N", for DISPLAY.
    const std::string& displayName() const { return name; }
    // Runs a shell command with DISPLAY set to this display; returns its exit status.
    int run(const std::string& command) const;

private:
    int serverPid = -1;
    std::string name;
};
