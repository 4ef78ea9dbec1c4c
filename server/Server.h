#pragma once

#include "AccountService.h"
#include "GameService.h"
#include "Matchmaker.h"
#include "ServerSettings.h"
#include "SessionManager.h"
#include "VersusService.h"

#include <asio.hpp>

// The whole server on one io_context: accepts clients, runs their sessions and the
// games, and shuts down cleanly on request.
class Server {
public:
    // Opens the database and starts listening; throws std::runtime_error or
    // std::system_error when either fails.
    explicit Server(const ServerSettings& settings);
    ~Server();

    unsigned short port() const { return listeningPort; }
    // Serves until stopped; the calling thread becomes the io thread.
    void run();
    // Safe from any thread.
    void stop();
    // SIGINT and SIGTERM stop the server.
    void stopOnSignals();

private:
    void accept();
    void shutdown();

    ServerSettings settings;
    asio::io_context io;
    AccountService accounts;
    GameService games;
    VersusService versus;
    Matchmaker matchmaker;
    SessionManager sessions;
    asio::ip::tcp::acceptor acceptor;
    asio::signal_set signals;
    unsigned short listeningPort = 0;
    bool stopping = false;
};
