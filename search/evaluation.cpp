#include "evaluation.h"

#include "pattern_table.h"
#include "renju_rule.h"

#include <algorithm>
#include <cassert>

namespace search {

int Evaluate(const LineBoard& board, Side side) {
    const Side other = Opponent(side);
    long long score = board.PatternSum(side, Turn::ToMove) - board.PatternSum(other, Turn::Waiting);
    if (board.RenjuSide() != 0) {
        // The bound side's forbidden squares are worth nothing to it.
        score -= board.RenjuSide() == side ? ForbiddenWorth(board, Turn::ToMove)
                                           : -ForbiddenWorth(board, Turn::Waiting);
    }
    if (board.ThreatCount(side, SquareThreat::DoubleThree) > 0 &&
        !board.HasThreat(other, SquareThreat::Four) &&
        (board.RenjuSide() != side || HasAllowedDoubleThree(board, side))) {
        score += Patterns.doubleThreeToMove;
    }
    return static_cast<int>(std::clamp<long long>(score, -(WinBound - 1), WinBound - 1));
}

namespace {

// Whether the side's stone on the empty square sq leaves it two winning squares: played
// and taken back.
bool MakesTwoWins(LineBoard& board, Side side, int sq) {
    board.Play(sq, side);
    int squares[2];
    const bool two = Wins(board, side, squares, 2) == 2;
    board.Undo();
    return two;
}

} // namespace

int WinningMove(LineBoard& board, Side side, const std::vector<bool>* allowed) {
    if (!board.HasThreat(side, SquareThreat::FlexFour)) {
        return -1;
    }
    const auto permitted = [allowed](int sq) {
        return allowed == nullptr || (*allowed)[static_cast<std::size_t>(sq)];
    };
    if (board.RenjuSide() != side && !board.HasWinningSquare(side)) {
        // With no winning square yet, the stone's winning squares are those its own lines
        // name: an open four's two, or a four's one on each of two lines, which meet only
        // at the stone. Every square of the threat makes two.
        int first = -1;
        board.SquaresWith(side, SquareThreat::FlexFour).ForEach([&](int sq) {
            if (permitted(sq)) {
                first = sq;
            }
            return first >= 0;
        });
        assert(first < 0 || MakesTwoWins(board, side, first));
        return first;
    }
    int found = -1;
    // A copy: the walk plays and takes back stones, which rewrite the board's sets. Under
    // renju a line of six is no win, and with winning squares already a four's may be one
    // of them (or, under the exact rule, be lost to the stone).
    const SquareSet squares = board.SquaresWith(side, SquareThreat::FlexFour);
    squares.ForEach([&](int sq) {
        if (IsForbidden(board, side, sq) || !permitted(sq)) {
            return false;
        }
        const bool two = MakesTwoWins(board, side, sq);
        found = two ? sq : -1;
        return two;
    });
    return found;
}

} // namespace search
