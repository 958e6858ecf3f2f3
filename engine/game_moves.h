#pragma once

#include "board.h"

#include <cstdint>
#include <vector>

// A game move by move: the board it was played on, the stones it started from and the
// moves in the order they were made. The game record keeps one for the game on the board;
// the game-record files (SGF, PSQ) read into and write from one; the review steps through
// one.
//
//     GameMoves g;                                  // a 16 x 16 game of five or more
//     g.Moves.push_back({7, 7, Crosses});           // crosses at x 7, y 7
//     g.Moves.push_back({-1, -1, Noughts});         // noughts skipped their move
struct GameMove {
    int X = -1; // the square, 0-based; both -1 for a skipped move
    int Y = -1;
    int Side = Crosses;     // the side that moved
    bool Hint = false;      // the computer's hint played for the side
    std::int32_t Clock = 0; // the game clock after the move, in tenths of a second

    bool IsSkip() const { return X < 0; }
};

// A stone on the board before the first move (the position a resumed game starts from).
struct SetupStone {
    int X = 0;
    int Y = 0;
    int Side = Crosses;
};

struct GameMoves {
    int Size = BoardSize;     // the board is Size x Size, 5 to 22
    int WinLength = 5;        // the winning length
    bool ExactLength = false; // a line must be exactly WinLength long (otherwise or more)
    int FirstSide = Crosses;  // the side that moves first after the set-up stones
    std::vector<SetupStone> Setup;
    std::vector<GameMove> Moves;
};
