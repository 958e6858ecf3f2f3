#include "threat_search.h"

#include "move_generation.h"

#include <algorithm>

namespace search {

bool ThreatSearch::Tick() {
    ++nodes_;
    if (budget_.Tick() || (nodeLimit_ != 0 && nodes_ >= nodeLimit_)) {
        exhausted_ = true;
    }
    return exhausted_;
}

bool ThreatSearch::Find(int attacker, bool threes, int maxDepth, int& first, int* depth) {
    threes_ = threes;
    if (stamp_.size() != static_cast<std::size_t>(board_.SquareCount())) {
        stamp_.assign(static_cast<std::size_t>(board_.SquareCount()), 0);
        epoch_ = 0;
    }
    for (int d = 1; d <= maxDepth && !exhausted_; ++d) {
        first_ = -1;
        if (Attack(attacker - 1, d, 0)) {
            first = first_;
            if (depth != nullptr) {
                *depth = d;
            }
            return true;
        }
    }
    return false;
}

void ThreatSearch::Mark(int sq, std::vector<int>& out) {
    int& s = stamp_[static_cast<std::size_t>(sq)];
    if (s != epoch_ && board_.IsEmpty(sq)) {
        s = epoch_;
        out.push_back(sq);
    }
}

bool ThreatSearch::Attack(int a, int depth, int ply) {
    if (Tick()) {
        return false;
    }
    const int d = 1 - a;
    int squares[2];
    if (board_.HasWinningSquare(a)) {
        if (ply == 0) {
            board_.WinningSquares(a, squares, 1);
            first_ = squares[0];
        }
        return true;
    }
    std::vector<ScoredMove> moves;
    if (board_.HasWinningSquare(d)) {
        if (board_.WinningSquares(d, squares, 2) != 1) {
            return false;
        }
        moves.push_back({squares[0], 0});
    } else {
        if (depth <= 0) {
            return false;
        }
        // A square of a window missing two stones lies within two squares of one of them,
        // of a window missing three within three.
        const auto [x0, y0, x1, y1] = board_.Box(threes_ ? 3 : 2);
        const int n = board_.Size();
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const int sq = y * n + x;
                if (!board_.IsEmpty(sq)) {
                    continue;
                }
                const int fours = board_.Threat(a, 2, sq);
                const int threes = threes_ ? board_.Threat(a, 3, sq) : 0;
                if (fours > 0 || threes >= 2) {
                    moves.push_back({sq, fours * 100000 + threes * 1000 + board_.Gain(a, sq) / 64});
                }
            }
        }
        std::stable_sort(moves.begin(), moves.end(), [](const ScoredMove& l, const ScoredMove& r) {
            return l.score > r.score;
        });
    }
    for (const ScoredMove& m : moves) {
        board_.Play(m.sq, a + 1);
        const bool won = Defend(a, depth - 1, ply + 1);
        board_.Undo();
        if (won) {
            if (ply == 0) {
                first_ = m.sq;
            }
            return true;
        }
        if (exhausted_) {
            return false;
        }
    }
    return false;
}

bool ThreatSearch::Defend(int a, int depth, int ply) {
    if (Tick()) {
        return false;
    }
    const int d = 1 - a;
    if (board_.HasWinningSquare(d)) {
        return false;
    }
    std::vector<int> replies;
    if (board_.HasWinningSquare(a)) {
        int squares[2];
        if (board_.WinningSquares(a, squares, 2) >= 2) {
            return true;
        }
        replies.push_back(squares[0]);
    } else {
        if (!threes_) {
            return false;
        }
        // The squares where the attacker would make two winning squares at once.
        const auto [x0, y0, x1, y1] = board_.Box(2);
        const int n = board_.Size();
        std::vector<int> threats;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const int sq = y * n + x;
                if (board_.IsEmpty(sq) && board_.Threat(a, 2, sq) >= 2) {
                    threats.push_back(sq);
                }
            }
        }
        if (threats.empty()) {
            return false;
        }
        ++epoch_;
        for (const int q : threats) {
            Mark(q, replies);
        }
        for (const int q : threats) {
            for (const int w : board_.WindowsThrough(q)) {
                if (board_.Alive(w, a) && board_.WindowCount(w, a) == board_.WinLength() - 2) {
                    const int* sq = board_.WindowSquares(w);
                    for (int i = 0; i < board_.WinLength(); ++i) {
                        Mark(sq[i], replies);
                    }
                }
            }
        }
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const int sq = y * n + x;
                if (board_.IsEmpty(sq) && board_.Threat(d, 2, sq) > 0) {
                    Mark(sq, replies);
                }
            }
        }
    }
    for (const int r : replies) {
        board_.Play(r, d + 1);
        const bool won = Attack(a, depth, ply + 1);
        board_.Undo();
        if (!won) {
            return false;
        }
    }
    return true;
}

} // namespace search
