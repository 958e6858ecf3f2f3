#include "evaluation.h"

#include "pattern_table.h"
#include "renju_rule.h"

#include <algorithm>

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

int WinningMove(LineBoard& board, Side side, const std::vector<bool>* allowed) {
    if (!board.HasThreat(side, SquareThreat::FlexFour)) {
        return -1;
    }
    int found = -1;
    // A copy: the walk plays and takes back stones, which rewrite the board's sets.
    const SquareSet squares = board.SquaresWith(side, SquareThreat::FlexFour);
    squares.ForEach([&](int sq) {
        if (IsForbidden(board, side, sq) ||
            (allowed != nullptr && !(*allowed)[static_cast<std::size_t>(sq)])) {
            return false;
        }
        // Two fours of different lines may share their winning square.
        board.Play(sq, side);
        int squares[2];
        const bool two = Wins(board, side, squares, 2) == 2;
        board.Undo();
        found = two ? sq : -1;
        return two;
    });
    return found;
}

} // namespace search
