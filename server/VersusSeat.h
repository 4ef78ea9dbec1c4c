#pragma once

#include "GameInput.h"
#include "VersusMatch.h"

#include <memory>

// One player's side of a versus match, as its session sees it.
class VersusSeat : public GameInput {
public:
    VersusSeat(std::shared_ptr<VersusMatch> match, int side);

    bool swap(int row, int column, int otherRow, int otherColumn) override;
    bool raise() override;
    bool moveCursor(int column, int row) override;
    void leave() override;
    bool isFinished() const override;

private:
    std::shared_ptr<VersusMatch> match;
    int side;
};
