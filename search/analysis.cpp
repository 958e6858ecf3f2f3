#include "analysis.h"

#include "budget.h"
#include "evaluation.h"
#include "line_board.h"
#include "move_generation.h"
#include "threat_search.h"

#include <algorithm>

namespace search {

namespace {

// The threat searches of the strongest strength: attacking moves and nodes.
constexpr int VcfDepth = 16;
constexpr int VctDepth = 10;
// The line of a win is drawn under a budget of its own, each step's searches under a
// small node limit: at a defender's free choice each reply is tried, and the one that
// holds out longest is taken.
constexpr std::uint64_t LineBudgetNodes = 400000;
constexpr std::uint64_t StepNodes = 20000;
constexpr std::size_t RepliesTried = 8;
constexpr int LongestLine = 80;

Move MoveAt(int sq, int n) {
    return Move{sq % n, sq / n};
}

// The shortest win of `attacker`, to move, by fours and then by threes: its attacking
// moves, 0 when none is found.
int FindWin(ThreatSearch& threats, Side attacker, int& first) {
    int depth = 0;
    threats.Restart(StepNodes);
    if (threats.Find(attacker, false, VcfDepth, first, &depth)) {
        return depth;
    }
    threats.Restart(StepNodes);
    if (threats.Find(attacker, true, VctDepth, first, &depth)) {
        return depth;
    }
    return 0;
}

// The defender's answer in a winning line: the block of a winning square, else of the
// replies that matter the one after which the attacker's win is longest (or not found).
int Reply(LineBoard& board, ThreatSearch& threats, Side attacker) {
    const Side defender = Opponent(attacker);
    int squares[1];
    if (board.WinningSquares(attacker, squares, 1) == 1) {
        return squares[0];
    }
    std::vector<ScoredMove> replies;
    if (!ThreatDefences(board, defender, replies)) {
        CandidateMoves(board, defender, replies);
    }
    std::sort(replies.begin(), replies.end(), Better);
    if (replies.size() > RepliesTried) {
        replies.resize(RepliesTried);
    }
    int best = replies.empty() ? -1 : replies.front().sq;
    int longest = -1;
    for (const ScoredMove& r : replies) {
        board.Play(r.sq, defender);
        int first = -1;
        const int depth = FindWin(threats, attacker, first);
        board.Undo();
        if (depth == 0) {
            return r.sq; // no win found after it: the line ends here
        }
        if (depth > longest) {
            longest = depth;
            best = r.sq;
        }
    }
    return best;
}

} // namespace

Limits AnalysisLimits() {
    return Limits{std::chrono::milliseconds(3000), 300000, 0};
}

Verdict Analyse(const Position& position, const Limits& limits, std::stop_token stop,
                std::uint64_t seed) {
    Verdict v;
    LineBoard board;
    if (!board.Setup(position)) {
        v.over = true;
        return v;
    }
    const Side side = SideOf(position.sideToMove);
    const Side other = Opponent(side);
    const int n = board.Size();
    for (const Side s : {side, other}) {
        if (board.HasLine(s)) {
            v.over = true;
            v.winner = s;
            return v;
        }
    }
    bool empty = false;
    for (int sq = 0; sq < board.SquareCount() && !empty; ++sq) {
        empty = board.IsEmpty(sq);
    }
    if (!empty) {
        v.over = true;
        return v;
    }

    const Outcome o = ChooseMove(position, MaxLevel, limits, stop, seed);
    v.best = o.move;
    v.score = o.score;
    v.depth = o.depth;
    v.nodes = o.nodes;
    v.stopped = stop.stop_requested();
    if (v.stopped) {
        return v;
    }

    int squares[2];
    const bool moverWinsAtOnce = board.HasWinningSquare(side);
    if (!moverWinsAtOnce && board.WinningSquares(other, squares, 2) == 2) {
        // Two winning squares of the opponent: one block leaves the other.
        v.winner = other;
        v.winMoves = 1;
        return v;
    }
    if (o.score <= -WinBound) {
        // The search sees every defence fail: the opponent makes its line at that ply.
        v.winner = other;
        v.winMoves = std::max(1, (WinScore + o.score) / 2);
        return v;
    }
    if (o.score < WinBound && !moverWinsAtOnce) {
        return v;
    }

    // The side to move wins: the line of play, drawn by the threat searches.
    v.winner = side;
    const auto deadline = Budget::Clock::now() + limits.time;
    Budget budget(LineBudgetNodes, deadline, limits.time.count() > 0, stop);
    ThreatSearch threats(board, budget, StepNodes);
    std::vector<int> line;
    int firstDepth = 0;
    bool complete = false;
    for (int step = 0; step < LongestLine && !budget.Spent(); ++step) {
        if (board.WinningSquares(side, squares, 1) == 1) {
            line.push_back(squares[0]);
            complete = true;
            break;
        }
        int first = -1;
        const int depth = FindWin(threats, side, first);
        if (depth == 0 || !board.IsEmpty(first)) {
            break;
        }
        firstDepth = firstDepth == 0 ? depth : firstDepth;
        board.Play(first, side);
        line.push_back(first);
        const int reply = Reply(board, threats, side);
        if (reply < 0 || budget.Spent()) {
            break;
        }
        board.Play(reply, other);
        line.push_back(reply);
    }
    v.stopped = stop.stop_requested();
    if (complete) {
        for (const int sq : line) {
            v.line.push_back(MoveAt(sq, n));
        }
        v.winMoves = static_cast<int>(line.size() + 1) / 2;
        v.best = v.line.front();
    } else if (o.score > WinBound) {
        v.winMoves = std::max(1, (WinScore - o.score + 1) / 2); // the distance the search saw
    } else {
        // The length of the win the first search found, or unknown (0).
        v.winMoves = moverWinsAtOnce ? 1 : (firstDepth > 0 ? firstDepth + 1 : 0);
    }
    return v;
}

} // namespace search
