// Starts the real server and prints its resident memory at rest, with idle clients
// connected, and after logins. Usage: server_memory_bench [client counts...]
#include "net/Protocol.h"

#include <SFML/Network/IpAddress.hpp>
#include <SFML/Network/TcpSocket.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
// std::stol skips the spaces after the 6-character "VmRSS:" prefix and stops at " kB". The result
// is -1 if the line is missing.
long residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Sends one keep-alive and waits for any answer. It returns false if either the send or the
// receive fails.
bool roundTrip(sf::TcpSocket& socket) {
    sf::Packet ping = protocol::checkAlive();
    if (socket.send(ping) != sf::Socket::Done) return false;
    sf::Packet answer;
    return socket.receive(answer) == sf::Socket::Done;
}
} // namespace

int main(int argc, char* argv[]) {
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::stoi(argv[i]));
    if (counts.empty()) counts = {100, 1000};

    // Raises the soft descriptor limit to the hard one so that a thousand or more client sockets
    // can be open at once.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    auto folder = std::filesystem::temp_directory_path() / ("tumblewick-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The port is derived from the pid and falls in 20000–39999, so runs started at the same time
    // are unlikely to collide.
    const unsigned short port = static_cast<unsigned short>(20000 + getpid() % 20000);
    pid_t server = fork();
    if (server == 0) {
        // Only stdout is silenced, so the server's stderr still reaches the terminal.
        freopen("/dev/null", "w", stdout);
        const std::string portText = std::to_string(port), database = (folder / "bench.db").string();
        execl(TUMBLEWICK_SERVER_BINARY, TUMBLEWICK_SERVER_BINARY, "--bind", "127.0.0.1", "--port", portText.c_str(),
              "--db", database.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    std::vector<std::unique_ptr<sf::TcpSocket>> clients;
    auto connectOne = [&] {
        auto socket = std::make_unique<sf::TcpSocket>();
        // Retries every 20 ms until the server accepts, which also covers the time it takes the
        // child to start.
        while (socket->connect(sf::IpAddress::LocalHost, port) != sf::Socket::Done)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!roundTrip(*socket)) std::cerr << "no answer from the server\n";
        clients.push_back(std::move(socket));
    };
    connectOne(); // the server is up once one client got an answer
    // The probe client is closed and the server gets 200 ms to settle, so the resting figure
    // includes no clients.
    clients.clear();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const long atRest = residentKiB(server);
    std::printf("server RSS at rest:            %6ld KiB\n", atRest);

    for (int count : counts) {
        while (static_cast<int>(clients.size()) < count) connectOne();
        const long rss = residentKiB(server);
        std::printf("with %5d idle clients:       %6ld KiB (%.1f KiB per client)\n", count, rss,
                    double(rss - atRest) / count);
    }

    // Logged-in clients: registration hashes once per account (about 19 MiB each, released after).
    const int loggedIn = std::min<int>(20, static_cast<int>(clients.size()));
    for (int i = 0; i < loggedIn; ++i) {
        sf::Packet request = protocol::registerAccount("bench-user-" + std::to_string(i), "bench-pass");
        clients[i]->send(request);
        sf::Packet reply;
        clients[i]->receive(reply);
    }
    std::printf("after %d registrations:        %6ld KiB\n", loggedIn, residentKiB(server));
    // The start requests are sent without reading replies. The 2 s pause gives the games time to
    // run before memory is read.
    for (int i = 0; i < loggedIn; ++i) {
        sf::Packet start = protocol::startSinglePlayer();
        clients[i]->send(start);
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    std::printf("with %d games running:         %6ld KiB\n", loggedIn, residentKiB(server));

    // Clients are closed before SIGTERM, so the server sees them leave before it is told to stop.
    clients.clear();
    kill(server, SIGTERM);
    int status = 0;
    waitpid(server, &status, 0);
    std::filesystem::remove_all(folder);
    return 0;
}
