#pragma once

#include "line_board.h"

#include <vector>

// The static evaluation: what the side to move's stones would make on the empty squares
// against what the opponent's would, each weighed by its turn's worths in pattern_table.h,
// with a bonus for a double three that the opponent cannot answer with a four. The sums
// are kept incrementally by LineBoard, so this is a subtraction and a test. Far below the
// scores of won and lost positions.
namespace search {

constexpr int WinScore = 1000000;
// Scores beyond this are wins or losses at a known distance in plies.
constexpr int WinBound = WinScore - 1000;

int Evaluate(const LineBoard& board, Side side);
// A square where `side`'s stone makes two winning squares at once (an open four, or two
// fours), or -1. With no winning square of the opponent on the board, such a move wins.
// With `allowed`, only a square it holds true for (indexed by square).
int WinningMove(LineBoard& board, Side side, const std::vector<bool>* allowed = nullptr);

} // namespace search
