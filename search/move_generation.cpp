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
        const auto [x0, y0, x1, y1] = board.Box(2);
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

bool ThreatDefences(const LineBoard& board, int side, std::vector<ScoredMove>& out) {
    out.clear();
    const int s = side - 1;
    const int o = 1 - s;
    const int n = board.Size();
    const int length = board.WinLength();
    // A square of a window missing two stones is at most two squares from one of them.
    const auto [x0, y0, x1, y1] = board.Box(2);
    thread_local std::vector<int> seen;
    seen.assign(static_cast<std::size_t>(board.SquareCount()), 0);
    const auto add = [&](int sq) {
        int& mark = seen[static_cast<std::size_t>(sq)];
        if (mark == 0 && board.IsEmpty(sq)) {
            mark = 1;
            out.push_back({sq, 0});
        }
    };
    bool threatened = false;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const int sq = y * n + x;
            if (!board.IsEmpty(sq) || board.Threat(o, 2, sq) < 2) {
                continue;
            }
            threatened = true;
            add(sq);
            for (const int w : board.WindowsThrough(sq)) {
                if (board.Alive(w, o) && board.WindowCount(w, o) == length - 2) {
                    const int* squares = board.WindowSquares(w);
                    for (int i = 0; i < length; ++i) {
                        add(squares[i]);
                    }
                }
            }
        }
    }
    if (!threatened) {
        out.clear();
        return false;
    }
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const int sq = y * n + x;
            if (board.IsEmpty(sq) && board.Threat(s, 2, sq) > 0) {
                add(sq);
            }
        }
    }
    for (ScoredMove& m : out) {
        m.score = MoveScore(board, side, m.sq);
    }
    return true;
}

} // namespace search
