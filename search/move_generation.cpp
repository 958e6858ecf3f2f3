#include "move_generation.h"

#include "pattern_table.h"

#include <algorithm>
#include <cstdlib>

namespace search {

int MoveScore(const LineBoard& board, int side, int sq) {
    const int s = side - 1;
    return board.Gain(s, sq) + board.Gain(1 - s, sq) * Patterns.defenceSixteenths / 16;
}

void CandidateMoves(const LineBoard& board, int side, std::vector<ScoredMove>& out) {
    out.clear();
    const int n = board.Size();
    if (board.Stones() > 0) {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        board.Box(2, x0, y0, x1, y1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const int sq = y * n + x;
                if (board.IsEmpty(sq) && board.Near(sq) > 0) {
                    out.push_back({sq, MoveScore(board, side, sq)});
                }
            }
        }
    }
    if (out.empty()) {
        // No stone, or none with an empty square near it: every empty square, the centre's
        // first, then the patterns.
        for (int sq = 0; sq < board.SquareCount(); ++sq) {
            if (board.IsEmpty(sq)) {
                const int d = std::abs(2 * (sq % n) - n + 1) + std::abs(2 * (sq / n) - n + 1);
                out.push_back({sq, MoveScore(board, side, sq) - d});
            }
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const ScoredMove& a, const ScoredMove& b) { return a.score > b.score; });
}

} // namespace search
