#pragma once

#include "line_patterns.h"

#include <array>

// The evaluation's constants in one table. Every line pattern is seen through windows: the
// runs of `winLength` squares along a row, a column or a diagonal. A window is alive for a
// side while it holds no stone of the other side and no blocked square (and, under the
// exact-length rule, while the squares just outside it hold no stone of that side, since
// filling it would then make an overline). An alive window is worth what its missing
// stones say: one missing is a four, two a three, and so on, whatever the winning length.
//
// Where the values came from: the window and gain ladders were set by hand from the usual
// geometric ladder of window counting (each stone nearer a line worth roughly six to ten
// times more), with the gain of a four far above everything but a win so that fours are
// tried first. The two leaf threat values were tried against none in short matches with an
// outside engine on the 16 x 16 board with five in a row (20 to 40 games could not tell
// the two apart); no value has been tuned further.
namespace search {

struct PatternTable {
    // Indexed by the missing stones of an alive window, 0 to Deepest; windows missing more
    // use the last value, an empty window is worth nothing.
    static constexpr int Deepest = 6;
    // The window's worth in the static evaluation (0: a finished line, never evaluated).
    std::array<int, Deepest + 1> window{0, 1200, 160, 24, 5, 2, 1};
    // The worth of putting one more stone of the side into the window, for move ordering:
    // own windows measure attack, the opponent's defence.
    std::array<int, Deepest + 1> gain{0, 200000, 6000, 700, 90, 12, 2};
    // Move ordering weighs the opponent's gain at a square by this many sixteenths of one's
    // own: blocking a line is worth a little less than making the same line.
    int defenceSixteenths = 13;
    // The side to move gets this many sixteenths of its own window sum: the tempo.
    int tempoSixteenths = 20;
    // At a leaf: the side to move can make two winning squares with one move (an open four
    // or two fours) ...
    int ownDoubleThreat = 8000;
    // ... or its opponent could, and it has no four to answer with: it must defend.
    int opponentDoubleThreat = 1500;

    // What a side's stone on an empty square would be worth, per direction by the line
    // pattern it makes (Dead, Open, Block2, Flex2, Block3, Flex3, Block4, Flex4, Five) ...
    std::array<int, LinePatternCount> line{0, 1, 4, 12, 14, 45, 50, 200, 1000};
    // ... and, once per square, by what its four directions make together (None, Three,
    // DoubleThree, Four, FourThree, FlexFour, Five).
    std::array<int, SquareThreatCount> combination{0, 0, 150, 0, 400, 800, 0};
    // The same two for move ordering.
    std::array<int, LinePatternCount> order{0, 1, 6, 20, 24, 120, 140, 2500, 30000};
    std::array<int, SquareThreatCount> orderCombination{0, 0, 1500, 0, 3000, 6000, 0};
};

inline constexpr PatternTable Patterns{};

} // namespace search
