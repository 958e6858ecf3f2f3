#pragma once

#include "line_patterns.h"
#include "shape_worths.h"

#include <array>
#include <cstdint>
#include <utility>

// The evaluation's and the move order's constants in one table. Both read what a side's
// stone on an empty square would make: per direction its line pattern (line_patterns.h),
// over the four directions its SquareThreat. The evaluation sums the worths over the empty
// squares, the side to move's against the side waiting's; the move order scores a square
// by what it makes for the mover and what it breaks for the opponent.
//
// Where the values came from: the move order's were set by hand on the usual ladder (each
// step nearer a line worth roughly three to four times more), then compared in matches.
// The evaluation's were fitted (benchmarks/fit_evaluation), together with the worths of
// the shapes (shape_worths.h), to the results of 18,000 engine games on the 16 x 16 board
// with five or more in a row, from 6,000 random openings of three or four stones near the
// centre at 0.1 s a move: 12,000 of the strongest strength against itself and 6,000
// against another engine. They are the worths with which a logistic curve of the
// evaluation best predicts, from each position, whether the side to move won. The games
// were played with the worths of an earlier fit, itself fitted to games of older worths: a
// fit to games of other worths learns from the mistakes those worths make. The fit began
// from the worths fitted to the same games before the shapes had worths of their own.
namespace search {

// Whose worth a sum is: the side to move's, whose stones come first, or the other side's.
enum class Turn { ToMove, Waiting };

// Two directions through one square whose patterns build on each other: the stone there
// makes both at once, so the square is worth more than its two lines apart. The pairs
// that already make a SquareThreat (two fours, a four and an open three, two open threes)
// are not among them.
enum class PatternPair : std::uint8_t {
    Flex2Flex2,
    Flex2Block3,
    Block3Block3,
    Flex2Flex3,
    Block3Flex3,
    Flex2Block4,
    Block3Block4,
    None
};
constexpr int PatternPairCount = 7;

// What a side's stone on an empty square is worth to the evaluation: per direction by
// LinePattern (Dead, Open, Block2, Flex2, Block3, Flex3, Block4, Flex4, Five), per pair of
// directions by PatternPair, once per square by SquareThreat (None, Three, DoubleThree,
// Four, FourThree, FlexFour, Five) and by its shape (ShapeWorths, shape_worths.h).
struct Worths {
    std::array<int, LinePatternCount> line;
    std::array<int, SquareThreatCount> combination;
    std::array<int, PatternPairCount> pair;
};

struct PatternTable {
    // Indexed by Turn. The side to move realises its lines first, so the same square is
    // worth more to it than to the side waiting, most of all where it makes a four and an
    // open three.
    std::array<Worths, 2> worths{{
        {{-4, -4, 21, 21, 128, 309, 535, 9154, 1750},
         {-8, 35, 307, -44, 9800, 10436, 0},
         {44, 157, 76, 251, 187, 782, 439}},
        {{-4, -6, 21, 25, 134, 221, 173, 1210, 1000},
         {-8, 66, 198, 293, 2403, 1222, 0},
         {47, 119, 44, 168, 16, 567, 506}},
    }};
    // For move ordering: per LinePattern and per SquareThreat, as above but set by hand.
    std::array<int, LinePatternCount> order{0, 1, 6, 20, 24, 120, 140, 2500, 30000};
    std::array<int, SquareThreatCount> orderCombination{0, 0, 1500, 0, 3000, 6000, 0};
    // Move ordering weighs the opponent's worth at a square by this many sixteenths of
    // one's own: blocking a line is worth a little less than making the same line.
    int defenceSixteenths = 13;
    // The side to move with a square for two open threes, against an opponent who cannot
    // make a four, is all but won: one three can be blocked, the other becomes an open
    // four. The pattern sums see only the square's worth; this much more is added.
    int doubleThreeToMove = 9572;
};

inline constexpr PatternTable Patterns{};

namespace detail {

constexpr PatternPair PairOf(LinePattern a, LinePattern b) {
    using P = LinePattern;
    if (a > b) {
        std::swap(a, b);
    }
    if (a == P::Flex2) {
        return b == P::Flex2    ? PatternPair::Flex2Flex2
               : b == P::Block3 ? PatternPair::Flex2Block3
               : b == P::Flex3  ? PatternPair::Flex2Flex3
               : b == P::Block4 ? PatternPair::Flex2Block4
                                : PatternPair::None;
    }
    if (a == P::Block3) {
        return b == P::Block3   ? PatternPair::Block3Block3
               : b == P::Flex3  ? PatternPair::Block3Flex3
               : b == P::Block4 ? PatternPair::Block3Block4
                                : PatternPair::None;
    }
    return PatternPair::None;
}

constexpr int SquareWorth(const Worths& w, const std::array<int, ShapeCount>& shapes,
                          const LinePattern (&patterns)[4]) {
    int worth = w.combination[static_cast<std::size_t>(Combine(patterns))] +
                shapes[static_cast<std::size_t>(ShapeOf(patterns))];
    for (int d = 0; d < 4; ++d) {
        worth += w.line[static_cast<std::size_t>(patterns[d])];
        for (int e = d + 1; e < 4; ++e) {
            const PatternPair p = PairOf(patterns[d], patterns[e]);
            if (p != PatternPair::None) {
                worth += w.pair[static_cast<std::size_t>(p)];
            }
        }
    }
    return worth;
}

} // namespace detail

// A square's worth to the evaluation, per Turn and CombinationIndex of its four patterns,
// worked out once: the board reads it on every change.
inline constexpr auto SquareWorths = [] {
    std::array<std::array<int, detail::CombinationCount>, 2> table{};
    for (int turn = 0; turn < 2; ++turn) {
        for (int i = 0; i < detail::CombinationCount; ++i) {
            LinePattern four[4];
            detail::PatternsOf(i, four);
            table[static_cast<std::size_t>(turn)][static_cast<std::size_t>(i)] =
                detail::SquareWorth(Patterns.worths[static_cast<std::size_t>(turn)],
                                    ShapeWorths[static_cast<std::size_t>(turn)], four);
        }
    }
    return table;
}();

} // namespace search
