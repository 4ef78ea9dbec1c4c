#include "Server.h"

#include "Connection.h"
#include "ServerLog.h"
#include "Session.h"

#include <csignal>

Server::Server(const ServerSettings& settings)
    : settings(settings), accounts(io, this->settings), games(io, this->settings, accounts),
      versus(io, this->settings, accounts),
      matchmaker([this](QueuedPlayer first, QueuedPlayer second) {
          versus.startMatch(std::move(first), std::move(second));
      }),
      acceptor(io),
      signals(io) {
    asio::ip::tcp::endpoint endpoint(asio::ip::make_address(settings.bindAddress), settings.port);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
    listeningPort = acceptor.local_endpoint().port();
    accept();
}

Server::~Server() {
    // Whatever run() left: finish queued account work, then close the database.
    accounts.shutdown();
}

void Server::run() { io.run(); }

void Server::stop() {
    asio::post(io, [this] { shutdown(); });
}

void Server::stopOnSignals() {
    signals.add(SIGINT);
    signals.add(SIGTERM);
    signals.async_wait([this](const asio::error_code& error, int signalNumber) {
        if (error) return;
        ServerLog::line(std::string("stopping on ") + (signalNumber == SIGINT ? "SIGINT" : "SIGTERM"));
        shutdown();
    });
}

void Server::accept() {
    acceptor.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
        if (stopping || !acceptor.is_open()) return;
        if (!error) {
            Connection::Limits limits{settings.maxFrameBytes, settings.maxQueuedBytes, settings.idleTimeout};
            auto session = std::make_shared<Session>(std::make_shared<Connection>(std::move(socket), limits),
                                                     SessionServices{accounts, games, sessions, matchmaker});
            sessions.add(session);
            session->start();
        } else {
            // Out of descriptors or an aborted handshake: keep serving the others.
            ServerLog::line("accept failed: " + error.message());
        }
        accept();
    });
}

void Server::shutdown() {
    if (stopping) return;
    stopping = true;
    asio::error_code ignored;
    acceptor.close(ignored);
    signals.cancel(ignored);
    // A match cut short by the server has no winner: end them before the
    // closing connections would count as forfeits.
    versus.stop();
    // Closing the sessions ends their games, whose scores are still stored before
    // run() returns: queued account work keeps the loop alive until it is done.
    sessions.stopAll("server shutting down");
    games.stop();
}
