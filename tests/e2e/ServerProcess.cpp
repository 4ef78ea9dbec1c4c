/*
 * Starts the server binary as a child process, appends its stdout and stderr to a log file, and
 * polls that log until the server names the port it bound; port 0 asks the system to choose one.
 * The destructor kills a child that is still running. signalAndWait stops the child once and sets
 * pid to -1, so later calls return -1.
 */
#include "ServerProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

ServerProcess::ServerProcess(const std::filesystem::path& database, const std::filesystem::path& logFile)
    : logFile(logFile) {
    pid = ::fork();
    if (pid == 0) {
        int out = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        ::execl(TUMBLEWICK_SERVER_BINARY, TUMBLEWICK_SERVER_BINARY, "--port", "0", "--bind", "127.0.0.1", "--db",
                database.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The first line names the port the system chose.
    const std::string marker = "listening on 127.0.0.1:";
    while (listeningPort == 0) {
        std::string text = log();
        // The port is read only once its line ends in a newline, so a partly written line is never
        // parsed.
        if (auto at = text.find(marker); at != std::string::npos && text.find('\n', at) != std::string::npos) {
            listeningPort = static_cast<unsigned short>(std::stoi(text.substr(at + marker.size())));
            break;
        }
        int status = 0;
        // A child that exits before naming a port ends the wait with a test failure instead of
        // polling forever; pid -1 keeps the destructor from signalling it.
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            ADD_FAILURE() << "the server exited at start:\n" << text;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ServerProcess::~ServerProcess() {
    if (pid > 0) signalAndWait(SIGKILL);
}

int ServerProcess::signalAndWait(int signalNumber) {
    int status = 0;
    if (pid <= 0) return -1;
    ::kill(pid, signalNumber);
    ::waitpid(pid, &status, 0);
    pid = -1;
    return status;
}

std::string ServerProcess::log() const {
    std::ifstream in(logFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
