/*
 * Starts a private Xvfb in a child process, learns the display number it chose through a pipe, and
 * stops it on destruction; run prefixes a shell command with that DISPLAY.
 */
#include "support/PrivateDisplay.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

PrivateDisplay::PrivateDisplay(const std::string& screen) {
    int fds[2];
    if (pipe(fds) != 0) return;
    serverPid = fork();
    if (serverPid == 0) {
        // Xvfb picks a free display number and writes it to the given descriptor.
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name = ":" + number;
}

PrivateDisplay::~PrivateDisplay() {
    if (serverPid > 0) {
        kill(serverPid, SIGTERM);
        waitpid(serverPid, nullptr, 0);
    }
}

int PrivateDisplay::run(const std::string& command) const {
    return std::system(("DISPLAY=" + name + " " + command).c_str());
}
