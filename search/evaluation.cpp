#include "evaluation.h"

#include "pattern_table.h"

#include <algorithm>

namespace search {

int Evaluate(const LineBoard& board, int side) {
    const int s = side - 1;
    const long long own = board.PatternSum(s) * Patterns.tempoSixteenths / 16;
    const long long score = own - board.PatternSum(1 - s);
    return static_cast<int>(std::clamp<long long>(score, -(WinBound - 1), WinBound - 1));
}

int WinningMove(LineBoard& board, int side) {
    const int s = side - 1;
    if (!board.HasThreat(s, SquareThreat::FlexFour)) {
        return -1;
    }
    const int n = board.Size();
    const auto [x0, y0, x1, y1] = board.Box(board.WinLength() - 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const int sq = y * n + x;
            if (!board.IsEmpty(sq) || board.ThreatAt(s, sq) != SquareThreat::FlexFour) {
                continue;
            }
            // Two fours of different lines may share their winning square.
            board.Play(sq, side);
            int squares[2];
            const bool two = board.WinningSquares(s, squares, 2) == 2;
            board.Undo();
            if (two) {
                return sq;
            }
        }
    }
    return -1;
}

} // namespace search
