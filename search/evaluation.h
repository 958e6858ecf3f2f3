#pragma once

#include "line_board.h"

// The static evaluation: the side to move's alive windows against the opponent's, weighed
// by pattern_table.h, with a bonus for the tempo. Kept incrementally by LineBoard, so this
// is a few multiplications. Far below the scores of won and lost positions.
namespace search {

constexpr int WinScore = 1000000;
// Scores beyond this are wins or losses at a known distance in plies.
constexpr int WinBound = WinScore - 1000;

int Evaluate(const LineBoard& board, int side);
// What the threats of the next move add at a leaf: the mover's chance to make two winning
// squares at once, or the opponent's that the mover must answer (pattern_table.h).
int ThreatBonus(const LineBoard& board, int side);

} // namespace search
