#pragma once

#include "line_scan.h"

#include <random>

// The computer player: a greedy one-move rule without look-ahead. It takes the most
// promising stretch on the whole board, whichever side it belongs to, and plays the square
// of it that makes the longest unbroken run for that stretch's side: its own line is
// extended, the opponent's is blocked. The board passed in is changed for a moment while a
// square is tried, and is as it was when a function returns.

// The square for `side` to play, or false when no line of either side can still reach
// the winning length n (the outputs are then not written).
bool FindComputerMove(BoardCells& board, int side, int n, int& x, int& y);
// The square of the stretch that gives its side the longest run; ties go to the last
// such square for the mover's own stretch, to the first for the opponent's.
bool ChooseInStretch(BoardCells& board, const Stretch& s, int side, int& x, int& y);
// The unbroken line of the stretch's side through (x, y) along the stretch, were a stone
// of that side played there; a run of length 0 for an occupied square.
Run RunIfPlayed(BoardCells& board, const Stretch& s, int x, int y);

// The pseudo-random generator behind the random squares. Each user keeps its own (the game
// record one, every search one seeded with the search's seed), so that no two threads
// draw from one generator, and a seed gives the same squares on every machine: the
// standard fixes this generator's sequence.
using SquareRandom = std::mt19937_64;

// The computer's square for `side`, exactly as the game plays it: the square of
// FindComputerMove, or, when no line can still reach n, a random empty square drawn from
// `random` (row drawn before column, drawn again until empty). False, with the outputs
// unwritten, only on a full board. The game's moves and the brain's both come from here.
bool ChooseComputerSquare(BoardCells& board, int side, int n, SquareRandom& random, int& x, int& y);
// True when no square of the board is empty.
bool IsFull(const BoardCells& board);

// A random square coordinate, 0 to 15.
int RandomCoordinate(SquareRandom& random);
