#include "VersusSeat.h"

VersusSeat::VersusSeat(std::shared_ptr<VersusMatch> match, int side) : match(std::move(match)), side(side) {}

void VersusSeat::swap(int row, int column, int otherRow, int otherColumn) {
    match->swap(side, row, column, otherRow, otherColumn);
}

void VersusSeat::raise() { match->raise(side); }

void VersusSeat::moveCursor(int column, int row) { match->moveCursor(side, column, row); }

void VersusSeat::leave() { match->forfeit(side); }

bool VersusSeat::isFinished() const { return match->isFinished(); }
