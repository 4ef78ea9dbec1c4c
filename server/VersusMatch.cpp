#include "VersusMatch.h"

#include "net/Protocol.h"

VersusMatch::VersusMatch(std::array<Player, Sides> players, std::uint32_t seed, int heartbeatMs, Finished finished)
    : players(std::move(players)), engines{BoardEngine(seed), BoardEngine(seed)}, heartbeatMs(heartbeatMs),
      onFinished(std::move(finished)) {}

void VersusMatch::start() {
    for (int side = 0; side < Sides && stage == Stage::Running; ++side) {
        send(side, protocol::opponentName(players[opponentOf(side)].name));
        send(side, protocol::foundGame());
    }
    for (BoardEngine& engine : engines) engine.holdRises(StartHoldMs);
    if (stage == Stage::Running) sendPair();
}

void VersusMatch::tick(int elapsedMs) {
    if (stage != Stage::Running) return;
    // A player whose session is gone can no longer leave by itself.
    for (int side = 0; side < Sides; ++side) {
        if (players[side].link.expired()) {
            forfeit(side);
            return;
        }
    }
    for (BoardEngine& engine : engines) engine.advance(elapsedMs);
    passGarbage();
    sinceLastPairMs += elapsedMs;

    const bool firstOut = engines[0].isOver();
    const bool secondOut = engines[1].isOver();
    if (firstOut || secondOut) {
        Result result;
        if (firstOut != secondOut) {
            result.winner = firstOut ? 1 : 0;
        } else if (engines[0].score() != engines[1].score()) {
            // Both topped out within one tick: the better score takes it.
            result.winner = engines[0].score() > engines[1].score() ? 0 : 1;
        }
        stage = Stage::Ending;
        // The final boards first, so each client shows how it ended. No later
        // tick will carry what the engines still hold, so it all goes now.
        int pairsLeft = static_cast<int>(StateFeed::MaxCuts) + 1;
        do {
            sendPair();
        } while (--pairsLeft > 0 && (engines[0].hasPendingState() || engines[1].hasPendingState()));
        finish(result);
        return;
    }
    if (engines[0].hasPendingState() || engines[1].hasPendingState() || sinceLastPairMs >= heartbeatMs) sendPair();
}

void VersusMatch::sendPair() {
    sinceLastPairMs = 0;
    // One state from each engine for every pair, so both numbers always move on
    // and a client never waits on half a pair.
    const sf::Packet states[Sides] = {protocol::gameState(engines[0].takeState()),
                                      protocol::gameState(engines[1].takeState())};
    for (int side = 0; side < Sides; ++side) {
        // Sending may drop a connection and so end the match; then stop at once.
        if (stage == Stage::Finished) return;
        send(side, states[side]);
        send(side, states[opponentOf(side)]);
    }
}

void VersusMatch::send(int side, const sf::Packet& packet) {
    if (auto link = players[side].link.lock()) link->send(packet);
}

void VersusMatch::passGarbage() {
    const int fromFirst = engines[0].takeOutgoingGarbage();
    const int fromSecond = engines[1].takeOutgoingGarbage();
    engines[1].receiveGarbage(fromFirst);
    engines[0].receiveGarbage(fromSecond);
}

bool VersusMatch::swap(int side, int row, int column, int otherRow, int otherColumn) {
    return stage == Stage::Running && isSide(side) && engines[side].swap(row, column, otherRow, otherColumn);
}

bool VersusMatch::raise(int side) { return stage == Stage::Running && isSide(side) && engines[side].raise(); }

bool VersusMatch::moveCursor(int side, int column, int row) {
    return stage == Stage::Running && isSide(side) && engines[side].setCursor(column, row);
}

void VersusMatch::forfeit(int side) {
    if (stage != Stage::Running || !isSide(side)) return;
    finish(Result{opponentOf(side), Ending::Left});
}

void VersusMatch::abandon() {
    if (stage == Stage::Finished) return;
    stage = Stage::Finished;
    if (onFinished) onFinished(*this, Result{NoWinner, Ending::Abandoned});
}

void VersusMatch::finish(const Result& result) {
    stage = Stage::Finished;
    for (int side = 0; side < Sides; ++side) {
        if (side == result.winner)
            send(side, protocol::victory());
        else if (result.ending == Ending::ToppedOut)
            send(side, protocol::gameOver()); // whoever left hears nothing more
    }
    if (onFinished) onFinished(*this, result);
}
