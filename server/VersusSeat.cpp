/*
 * Forwards a session's game input to one side of a shared VersusMatch. leave forfeits that side,
 * and the held pointer keeps the match alive.
 */
#include "VersusSeat.h"

VersusSeat::VersusSeat(std::shared_ptr<VersusMatch> match, int side) : match(std::move(match)), side(side) {}

bool VersusSeat::swap(int row, int column, int otherRow, int otherColumn) {
    return match->swap(side, row, column, otherRow, otherColumn);
}

bool VersusSeat::raise() { return match->raise(side); }

bool VersusSeat::moveCursor(int column, int row) { return match->moveCursor(side, column, row); }

void VersusSeat::leave() { match->forfeit(side); }

bool VersusSeat::isFinished() const { return match->isFinished(); }
