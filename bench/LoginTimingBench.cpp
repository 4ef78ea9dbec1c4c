// Prints how long the server takes to refuse a login for a wrong password and for an
// unknown name, and to accept one: the three should be close, so names cannot be probed.
#include "Server.h"

#include "net/Protocol.h"

#include <SFML/Network/IpAddress.hpp>
#include <SFML/Network/TcpSocket.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {
// Times one blocking login request and its answer on an already connected socket. The content of
// the reply is not checked.
double millisecondsFor(sf::TcpSocket& socket, const std::string& name, const std::string& password) {
    const auto start = std::chrono::steady_clock::now();
    sf::Packet request = protocol::login(name, password);
    socket.send(request);
    sf::Packet reply;
    socket.receive(reply);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

int main() {
    auto folder = std::filesystem::temp_directory_path() / ("tumblewick-timing-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    ServerSettings settings;
    settings.port = 0;
    settings.bindAddress = "127.0.0.1";
    settings.databasePath = (folder / "timing.db").string();
    // A very high failure limit keeps the repeated wrong passwords from getting the address
    // blocked. A blocked login is refused before any hashing, which would make the timings look
    // alike for the wrong reason.
    settings.throttleFailures = 1000000;
    {
        Server server(settings);
        std::thread io([&] { server.run(); });
        sf::TcpSocket socket;
        socket.connect(sf::IpAddress::LocalHost, server.port());
        // Registering an account also logs it in on this connection, so this client sends
        // disconnect before the timed logins begin.
        sf::Packet request = protocol::registerAccount("known-user", "right-password");
        socket.send(request);
        sf::Packet reply;
        socket.receive(reply);
        socket.send(request = protocol::disconnect());
        socket.receive(reply);

        const int rounds = 10;
        double wrong = 0, unknown = 0, right = 0;
        // Each round uses a fresh connection, because its last login succeeds and leaves that
        // connection logged in.
        for (int i = 0; i < rounds; ++i) {
            sf::TcpSocket client;
            client.connect(sf::IpAddress::LocalHost, server.port());
            wrong += millisecondsFor(client, "known-user", "wrong-password");
            unknown += millisecondsFor(client, "unknown-user", "wrong-password");
            right += millisecondsFor(client, "known-user", "right-password");
        }
        std::printf("mean over %d logins: wrong password %.1f ms, unknown name %.1f ms, accepted %.1f ms\n", rounds,
                    wrong / rounds, unknown / rounds, right / rounds);
        // stop() lets run() return, so the io thread can be joined before the server is destroyed.
        server.stop();
        io.join();
    }
    std::filesystem::remove_all(folder);
}
