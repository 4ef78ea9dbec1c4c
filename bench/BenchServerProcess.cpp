/*
 * Starts the game server binary as a child process on loopback and lets a benchmark read its port,
 * CPU time, memory and log. The constructor forks, points the child's output at server.log, and
 * polls that file until the server prints the port it listens on. The other methods read /proc for
 * the child's pid or rescan the log, so they hold only while the child runs. The destructor sends
 * SIGTERM and reaps the child.
 */
#include "BenchServerProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

BenchServerProcess::BenchServerProcess(const std::filesystem::path& folder) : logFile(folder / "server.log") {
    const std::string database = (folder / "bench.db").string();
    // Port 0 below lets the OS pick a free port, so the parent cannot know it in advance and must
    // read it back from the log.
    pid = fork();
    if (pid == 0) {
        // The log is truncated here, so the polling below never finds a port from an earlier run
        // in the same folder. If open fails, the child keeps the parent's stdout and stderr and
        // the polling times out.
        const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (log >= 0) {
            ::dup2(log, STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
        }
        execl(TUMBLEWICK_SERVER_BINARY, TUMBLEWICK_SERVER_BINARY, "--bind", "127.0.0.1", "--port", "0", "--db",
              database.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves the process without running the parent's
        // copied destructors or stdio flushes.
        _exit(127);
    }
    if (pid < 0) throw std::runtime_error("cannot start the server");
    const std::string marker = "listening on 127.0.0.1:";
    // The loop makes 500 attempts 20 ms apart, about 10 s in all. It rereads the whole log on each
    // pass, so a marker written between passes is still found.
    for (int attempt = 0; attempt < 500 && listeningPort == 0; ++attempt) {
        std::ifstream log(logFile);
        std::string line;
        while (std::getline(log, line)) {
            const auto at = line.find(marker);
            // std::stoi reads the leading digits after the marker and ignores anything after them.
            if (at != std::string::npos) listeningPort = static_cast<unsigned short>(std::stoi(line.substr(at + marker.size())));
        }
        if (listeningPort == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (listeningPort == 0) throw std::runtime_error("the server did not start listening");
}

BenchServerProcess::~BenchServerProcess() {
    // A pid of 0 or less means no child was started, and then there is nothing to signal or reap.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

double BenchServerProcess::cpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The command name may hold spaces; the fields after it are fixed.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long userTicks = 0, systemTicks = 0;
    // Field 14 is user time and field 15 is system time, both in clock ticks.
    for (int index = 3; fields >> field; ++index) {
        if (index == 14) userTicks = std::stoull(field);
        if (index == 15) {
            systemTicks = std::stoull(field);
            break;
        }
    }
    // For example, 250 user ticks plus 50 system ticks at 100 ticks per second give 3.0 s.
    return static_cast<double>(userTicks + systemTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long BenchServerProcess::statusField(const std::string& name) const {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(name, 0) == 0) return std::stol(line.substr(name.size()));
    // Returns -1 when no line has the prefix, for example once the process has gone.
    return -1;
}

int BenchServerProcess::logLinesContaining(const std::string& text) const {
    std::ifstream log(logFile);
    std::string line;
    int count = 0;
    while (std::getline(log, line))
        if (line.find(text) != std::string::npos) ++count;
    return count;
}
