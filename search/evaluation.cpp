#include "evaluation.h"

#include "pattern_table.h"

#include <algorithm>

namespace search {

int Evaluate(const LineBoard& board, int side) {
    const int s = side - 1;
    const long long own = board.WindowSum(s) * Patterns.tempoSixteenths / 16;
    const long long score = own - board.WindowSum(1 - s);
    return static_cast<int>(std::clamp<long long>(score, -(WinBound - 1), WinBound - 1));
}

int ThreatBonus(const LineBoard& board, int side) {
    const int s = side - 1;
    const int n = board.Size();
    const auto [x0, y0, x1, y1] = board.Box(2);
    bool ownFour = false;
    bool opponentDouble = false;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const int sq = y * n + x;
            if (!board.IsEmpty(sq)) {
                continue;
            }
            const int own = board.Threat(s, 2, sq);
            if (own >= 2) {
                return Patterns.ownDoubleThreat;
            }
            ownFour = ownFour || own > 0;
            opponentDouble = opponentDouble || board.Threat(1 - s, 2, sq) >= 2;
        }
    }
    return opponentDouble && !ownFour ? -Patterns.opponentDoubleThreat : 0;
}

} // namespace search
