#include "SinglePlayerGame.h"

#include "net/Protocol.h"

SinglePlayerGame::SinglePlayerGame(std::uint32_t seed, int heartbeatMs, std::weak_ptr<PlayerLink> player,
                                   Finished finished)
    : engine(seed), heartbeatMs(heartbeatMs), player(std::move(player)), onFinished(std::move(finished)) {
    // The first board goes out at once rather than at the first tick.
    sendState();
}

void SinglePlayerGame::tick(int elapsedMs) {
    if (finished) return;
    engine.advance(elapsedMs);
    sinceLastStateMs += elapsedMs;
    if (engine.isOver()) {
        // Every state still owed, then GameOver: the client keeps the score it shows last.
        // The feed holds a bounded number of states, so this ends.
        while (engine.hasPendingState()) sendState();
        if (auto link = player.lock()) link->send(protocol::gameOver());
        finish(Ending::ToppedOut);
        return;
    }
    if (engine.hasPendingState() || sinceLastStateMs >= heartbeatMs) sendState();
}

void SinglePlayerGame::sendState() {
    sinceLastStateMs = 0;
    GSO state = engine.takeState();
    if (auto link = player.lock()) link->send(protocol::gameState(state));
}

bool SinglePlayerGame::swap(int row, int column, int otherRow, int otherColumn) {
    return !finished && engine.swap(row, column, otherRow, otherColumn);
}

bool SinglePlayerGame::raise() { return !finished && engine.raise(); }

// The single-player client never reports its cursor.
bool SinglePlayerGame::moveCursor(int, int) { return false; }

void SinglePlayerGame::leave() {
    if (!finished) finish(Ending::Left);
}

void SinglePlayerGame::finish(Ending ending) {
    finished = true;
    if (onFinished) onFinished(engine.score(), ending);
}
