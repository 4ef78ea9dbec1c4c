#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>

// The real tumblewick-server as a child process on loopback, with its log in a
// file, measured through /proc.
class BenchServerProcess {
public:
    // Starts the server on a free port with its database in folder, and waits
    // until it listens; throws std::runtime_error when it does not start.
    explicit BenchServerProcess(const std::filesystem::path& folder);
    ~BenchServerProcess();
    BenchServerProcess(const BenchServerProcess&) = delete;
    BenchServerProcess& operator=(const BenchServerProcess&) = delete;

    unsigned short port() const { return listeningPort; }
    // User plus system CPU time used so far, in seconds.
    double cpuSeconds() const;
    long residentKiB() const { return statusField("VmRSS:"); }
    long peakResidentKiB() const { return statusField("VmHWM:"); }
    int logLinesContaining(const std::string& text) const;

private:
    long statusField(const std::string& name) const;

    pid_t pid = -1;
    std::filesystem::path logFile;
    unsigned short listeningPort = 0;
};
