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
        // The last board and its score first: the client keeps the score it shows at GameOver.
        if (engine.hasPendingState()) sendState();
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

void SinglePlayerGame::swap(int row, int column, int otherRow, int otherColumn) {
    if (!finished) engine.swap(row, column, otherRow, otherColumn);
}

void SinglePlayerGame::raise() {
    if (!finished) engine.raise();
}

// The single-player client never reports its cursor.
void SinglePlayerGame::moveCursor(int, int) {}

void SinglePlayerGame::leave() {
    if (!finished) finish(Ending::Left);
}

void SinglePlayerGame::finish(Ending ending) {
    finished = true;
    if (onFinished) onFinished(engine.score(), ending);
}
