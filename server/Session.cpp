/*
 * Drives one client's connection. Messages arrive in onMessage, are dispatched by type in handle,
 * and reach the account service, the matchmaker or the current game through SessionServices.
 * Account requests are answered later; while one is out, further messages wait in heldMessages and
 * are replayed in order after the reply is sent. Callbacks given to other services hold only a
 * weak pointer, so a session already destroyed is skipped. onClosed undoes the login, queue and
 * game and removes the session from the SessionManager.
 */
#include "Session.h"

#include "GameService.h"
#include "Matchmaker.h"
#include "ServerLog.h"
#include "SessionManager.h"

namespace {
// A client has no reason to send much while its account request is answered.
constexpr std::size_t MaxHeldMessages = 32;
} // namespace

Session::Session(std::shared_ptr<Connection> connection, SessionServices services)
    : connection(std::move(connection)), services(services) {}

void Session::start() {
    ServerLog::line("connection from " + connection->peerName());
    // The session is the connection's listener: its messages and its close come back through
    // onMessage and onClosed.
    connection->start(*this);
}

void Session::stop(const std::string& reason) { connection->close(reason); }

void Session::send(const sf::Packet& packet) { connection->send(packet); }

void Session::onMessage(const protocol::ClientMessage& message) {
    if (awaitingAccountReply) {
        // The cap is checked before queuing, so at most MaxHeldMessages wait; one more closes the
        // connection instead.
        if (heldMessages.size() >= MaxHeldMessages) {
            stop("too many messages while its login was checked");
            return;
        }
        heldMessages.push_back(message);
        return;
    }
    handle(message);
}

void Session::handle(const protocol::ClientMessage& message) {
    switch (message.type) {
    case MessageType::Login:
    case MessageType::Register:
        requestAccount(message);
        break;
    case MessageType::CheckAlive:
        send(protocol::checkAlive());
        break;
    case MessageType::Disconnect:
        stop("disconnected");
        break;
    case MessageType::StartSinglePlayer:
        // Before login the request is dropped with no reply.
        if (!accountId) break;
        // Every restart stores a result; restarting faster than the disk keeps up is abuse.
        if (game && services.accounts.isSwamped()) {
            stop("restarting games faster than they can be stored");
            break;
        }
        // Leaving the queue and the old game first means a player is never queued while in a new
        // game; leaveGame ends the old one (a versus seat forfeits).
        leaveQueue();
        leaveGame();
        game = services.games.startSinglePlayer(weak_from_this(), *accountId, accountName);
        break;
    case MessageType::Swap:
        // A finished game stays held until replaced, and its swap and raise return false, so input
        // after the end changes nothing.
        if (game) game->swap(message.row, message.column, message.otherRow, message.otherColumn);
        break;
    case MessageType::Raise:
        if (game) game->raise();
        break;
    case MessageType::CursorMove:
        if (game) game->moveCursor(message.cursorColumn, message.cursorRow);
        break;
    case MessageType::LeaveGame:
        leaveGame();
        break;
    case MessageType::JoinQueue:
        joinQueue();
        break;
    case MessageType::LeaveQueue:
        leaveQueue();
        break;
    default:
        break;
    }
}

void Session::requestAccount(const protocol::ClientMessage& message) {
    // A new login replaces the account this connection had.
    logout();
    // From here until finishAccountRequest runs, onMessage holds every message instead of handling
    // it.
    awaitingAccountReply = true;
    std::weak_ptr<Session> self = weak_from_this();
    auto reply = [self](const AccountService::Outcome& outcome) {
        if (auto session = self.lock()) session->finishAccountRequest(outcome);
    };
    if (message.type == MessageType::Login)
        services.accounts.login(self, connection->remoteAddress(), message.username, message.password, reply);
    else
        services.accounts.registerAccount(self, connection->remoteAddress(), message.username, message.password,
                                          reply);
}

void Session::finishAccountRequest(const AccountService::Outcome& outcome) {
    // The connection closed while the request was out, and onClosed ran with no account set, so an
    // accepted login is given back here through logout.
    if (!connection->isOpen()) {
        if (outcome.accepted) services.accounts.logout(outcome.accountId);
        return;
    }
    awaitingAccountReply = false;
    if (outcome.accepted) {
        accountId = outcome.accountId;
        accountName = outcome.stats.username;
        send(protocol::accountAccepted(outcome.stats));
    } else {
        send(protocol::accountRefused());
    }
    handleHeldMessages();
}

void Session::handleHeldMessages() {
    // Stops as soon as a replayed message starts another account request (a second Login) or
    // closes the connection; what remains waits for the next reply or is cleared by onClosed.
    while (!heldMessages.empty() && !awaitingAccountReply && connection->isOpen()) {
        protocol::ClientMessage next = std::move(heldMessages.front());
        heldMessages.pop_front();
        handle(next);
    }
}

void Session::leaveGame() {
    if (game) game->leave();
    game.reset();
}

void Session::joinQueue() {
    // Refused without a login and while a game is still running; a finished game does not block
    // queuing.
    if (!accountId || (game && !game->isFinished())) return;
    std::weak_ptr<Session> self = weak_from_this();
    // The seat arrives through enterMatch when a match forms; it replaces, and so leaves, whatever
    // game the session then holds.
    services.matchmaker.join(QueuedPlayer{self, *accountId, accountName, [self](std::shared_ptr<GameInput> seat) {
                                              if (auto session = self.lock()) {
                                                  session->leaveGame();
                                                  session->game = std::move(seat);
                                              }
                                          }});
}

void Session::leaveQueue() {
    if (accountId) services.matchmaker.leave(*accountId);
}

void Session::logout() {
    // The queue and the game are left while accountId is still set, since leaveQueue needs it to
    // find the entry.
    leaveQueue();
    leaveGame();
    if (accountId) {
        services.accounts.logout(*accountId);
        ServerLog::line("logout " + accountName);
    }
    accountId.reset();
    accountName.clear();
}

void Session::onClosed(const std::string& reason) {
    // Built before logout clears accountName.
    std::string who = accountId ? accountName + " at " + connection->peerName() : connection->peerName();
    logout();
    heldMessages.clear();
    ServerLog::line("connection closed: " + who + " (" + reason + ")");
    // Done last, after logout and logging, since the manager's entry may be what keeps this
    // session alive.
    services.sessions.remove(shared_from_this());
}
