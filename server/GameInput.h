#pragma once

// What a session forwards to the game its player is in: a single-player game today,
// a versus match later. Refused requests change nothing and the player is not told.
class GameInput {
public:
    virtual ~GameInput() = default;
    virtual bool swap(int row, int column, int otherRow, int otherColumn) = 0;
    virtual bool raise() = 0;
    virtual bool moveCursor(int column, int row) = 0;
    // The player left (LeaveGame, a restart or a dropped connection).
    virtual void leave() = 0;
    virtual bool isFinished() const = 0;
};
