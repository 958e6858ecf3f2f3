#pragma once

#include "line_board.h"

#include <cstdint>
#include <vector>

// Renju's forbidden moves: the squares the first player (black) may not play in a game of
// five. A move is forbidden when it makes
//   - an overline: six or more in a row, even with exactly five in another line (the
//     stricter reading, so that no manager judges the five a loss);
// and, unless it makes exactly five in a row,
//   - a double four: two fours or more at once, in two lines or in one (X.XXX.X), a four
//     being a row that one more stone turns into exactly five;
//   - a double three: two threes or more at once, a three being a row that one more stone
//     turns into a straight four (four in a row with both ends free, each end making
//     exactly five), by a move that is not forbidden itself and makes no five.
// The second player has no forbidden moves.
//
// The judge reads each line through the line patterns of exactly five (line_patterns.h):
// what a line makes is worked out once per key of the squares around the stone. The
// search's board knows which side the rule binds (`Position::renjuSide`), and every node
// asks it here: the bound side never plays a forbidden square, a line of six is no win
// for it, and the other side counts on the squares it may not take.
//
//     const std::vector<int> banned = search::RenjuForbiddenSquares(cells, 15, 1);
namespace search {

// True when `black` may not play the empty square `sq` (y * size + x). `cells` is the
// board, size * size values in rows; 0 is an empty square, `black` the first player's
// stones, and any other value a stone or a square that stops a row, as the edge of the
// board does. An occupied square, one off the board or a board of the wrong size gives
// false.
bool IsRenjuForbidden(const std::vector<std::uint8_t>& cells, int size, std::uint8_t black, int sq);

// Every empty square the first player may not play, in increasing order.
std::vector<int> RenjuForbiddenSquares(const std::vector<std::uint8_t>& cells, int size,
                                       std::uint8_t black);

namespace detail {
// The board's empty square sq judged for the side renju binds.
bool JudgeOnBoard(const LineBoard& board, int sq);
// The bound side's winning squares that make exactly five.
int RenjuWins(const LineBoard& board, int* out, int max);
// Whether one of the bound side's squares of at least the threat is allowed.
bool AnyAllowed(const LineBoard& board, SquareThreat atLeast);
} // namespace detail

// True when the side may not play the board's empty square sq: renju binds it and the
// square is forbidden. Only a square where the side's stone makes two threats at once or a
// line can be, so the rest cost a look at the board's threat.
inline bool IsForbidden(const LineBoard& board, Side side, int sq) {
    if (board.RenjuSide() != side) {
        return false;
    }
    const SquareThreat t = board.ThreatAt(side, sq);
    return t >= SquareThreat::DoubleThree && t != SquareThreat::Four &&
           detail::JudgeOnBoard(board, sq);
}

// The side's winning squares under the board's rule (a renju-bound side's line of six or
// more is forbidden, not a win): whether it has one, and up to `max` of them.
// For the evaluation: the sum of what the bound side's stones would be worth on its
// forbidden squares (pattern_table.h), which the board's sums count as if they could be
// played; and whether the side has a double three it may play.
long long ForbiddenWorth(const LineBoard& board, Turn turn);
bool HasAllowedDoubleThree(const LineBoard& board, Side side);

// Whether the side has a square where its stone makes at least the threat `atLeast`
// (not None) and which it may play.
inline bool HasPlayableThreat(const LineBoard& board, Side side, SquareThreat atLeast) {
    return board.HasThreat(side, atLeast) &&
           (board.RenjuSide() != side || detail::AnyAllowed(board, atLeast));
}

inline int Wins(const LineBoard& board, Side side, int* out, int max) {
    return board.RenjuSide() != side ? board.WinningSquares(side, out, max)
                                     : detail::RenjuWins(board, out, max);
}
inline bool HasWin(const LineBoard& board, Side side) {
    if (board.RenjuSide() != side) {
        return board.HasWinningSquare(side);
    }
    int sq = 0;
    return detail::RenjuWins(board, &sq, 1) > 0;
}

} // namespace search
