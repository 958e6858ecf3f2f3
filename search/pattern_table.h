#pragma once

#include "line_patterns.h"

#include <array>

// The evaluation's and the move order's constants in one table. Both read what a side's
// stone on an empty square would make: per direction its line pattern (line_patterns.h),
// over the four directions its SquareThreat. The evaluation sums the worths over the empty
// squares; the move order scores a square by what it makes for the mover and what it
// breaks for the opponent.
//
// Where the values came from: set by hand on the usual ladder (each step nearer a line
// worth roughly three to four times more, a four and an open three alike since each forces
// an answer), then compared in matches against an outside engine on the 16 x 16 board with
// five in a row.
namespace search {

struct PatternTable {
    // Per direction, indexed by LinePattern (Dead, Open, Block2, Flex2, Block3, Flex3,
    // Block4, Flex4, Five) ...
    std::array<int, LinePatternCount> line{0, 1, 4, 12, 14, 45, 50, 200, 1000};
    // ... and once per square, by SquareThreat (None, Three, DoubleThree, Four, FourThree,
    // FlexFour, Five).
    std::array<int, SquareThreatCount> combination{0, 0, 150, 0, 400, 800, 0};
    // The same two for move ordering.
    std::array<int, LinePatternCount> order{0, 1, 6, 20, 24, 120, 140, 2500, 30000};
    std::array<int, SquareThreatCount> orderCombination{0, 0, 1500, 0, 3000, 6000, 0};
    // Move ordering weighs the opponent's worth at a square by this many sixteenths of
    // one's own: blocking a line is worth a little less than making the same line.
    int defenceSixteenths = 13;
    // The side to move gets this many sixteenths of its own sum: the tempo. The move
    // realises its lines first, so they count for much more than the opponent's. Matches
    // put the best value at 28: 24 and 30 played a little worse, 16, 32 and 36 clearly so.
    int tempoSixteenths = 28;
    // The side to move with a square for two open threes, against an opponent who cannot
    // make a four, is all but won: one three can be blocked, the other becomes an open
    // four. The pattern sums see only the square's worth; this much more is added.
    // Of the values compared in matches, 300, 500, 800 and 2000, 300 played best.
    int doubleThreeToMove = 300;
};

inline constexpr PatternTable Patterns{};

} // namespace search
