#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

// The real tumblewick-server binary as a child process, its output kept in a log file.
class ServerProcess {
public:
    ServerProcess(const std::filesystem::path& database, const std::filesystem::path& logFile);
    ~ServerProcess();

    unsigned short port() const { return listeningPort; }
    // Sends the signal and waits for the process; returns its wait status.
    int signalAndWait(int signalNumber);
    std::string log() const;

private:
    pid_t pid = -1;
    std::filesystem::path logFile;
    unsigned short listeningPort = 0;
};
