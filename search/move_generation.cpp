#include "move_generation.h"

#include "pattern_table.h"
#include "renju_rule.h"

#include <algorithm>
#include <array>

namespace search {

namespace {

// The move order's worth of a side's stone, per CombinationIndex of the square's four
// patterns: by its SquareThreat and by each pattern.
constexpr auto OrderWorths = [] {
    std::array<int, detail::CombinationCount> table{};
    for (int i = 0; i < detail::CombinationCount; ++i) {
        LinePattern four[4];
        detail::PatternsOf(i, four);
        int worth = Patterns.orderCombination[static_cast<std::size_t>(detail::Combine(four))];
        for (const LinePattern p : four) {
            worth += Patterns.order[static_cast<std::size_t>(p)];
        }
        table[static_cast<std::size_t>(i)] = worth;
    }
    return table;
}();

int OrderWorth(const LineBoard& board, Side side, int sq) {
    return OrderWorths[static_cast<std::size_t>(board.Combination(side, sq))];
}

} // namespace

int MoveScore(const LineBoard& board, Side side, int sq) {
    return OrderWorth(board, side, sq) +
           OrderWorth(board, Opponent(side), sq) * Patterns.defenceSixteenths / 16;
}

void UnorderedCandidateMoves(const LineBoard& board, Side side, std::vector<ScoredMove>& out) {
    out.clear();
    const int n = board.Size();
    // Under renju the bound side's forbidden squares are no moves of its.
    const bool bound = board.RenjuSide() == side;
    const auto allowed = [&](int sq) { return !bound || !IsForbidden(board, side, sq); };
    if (board.Stones() > 0) {
        board.ForEachEmpty(2, [&](int sq) {
            if (board.Near(sq) > 0 && allowed(sq)) {
                out.push_back({sq, MoveScore(board, side, sq)});
            }
        });
    }
    if (out.empty()) {
        // No stone, or none with an empty square near it: every empty square, the centre's
        // first, then the patterns.
        for (int sq = 0; sq < board.SquareCount(); ++sq) {
            if (board.IsEmpty(sq) && allowed(sq)) {
                out.push_back({sq, MoveScore(board, side, sq) - CentreDistance(sq % n, sq / n, n)});
            }
        }
    }
}

void CandidateMoves(const LineBoard& board, Side side, std::vector<ScoredMove>& out) {
    UnorderedCandidateMoves(board, side, out);
    std::sort(out.begin(), out.end(), Better);
}

void FourThreeMoves(const LineBoard& board, Side side, std::vector<ScoredMove>& out) {
    out.clear();
    board.SquaresWith(side, SquareThreat::FourThree).ForEach([&](int sq) {
        if (!IsForbidden(board, side, sq)) {
            out.push_back({sq, MoveScore(board, side, sq)});
        }
    });
}

bool ThreatDefences(const LineBoard& board, Side side, std::vector<ScoredMove>& out) {
    out.clear();
    const Side o = Opponent(side);
    if (!HasPlayableThreat(board, o, SquareThreat::FlexFour)) {
        return false; // none, or only on squares the opponent may not play (renju)
    }
    // The opponent's squares of two winning squares, the squares that would make a four of
    // the same lines (taking one breaks the threat), and the mover's own fours, which the
    // opponent must answer first. A pattern of a four or more makes a threat of a four or
    // more, so the threat squares of both sides hold them all.
    SquareSet squares = board.ThreatSquares(side, SquareThreat::Four);
    squares |= board.ThreatSquares(o, SquareThreat::Four);
    squares.ForEach([&](int sq) {
        bool matters = board.ThreatAt(side, sq) >= SquareThreat::Four;
        for (int d = 0; d < 4 && !matters; ++d) {
            matters = board.Pattern(o, d, sq) >= LinePattern::Block4;
        }
        if (matters && !IsForbidden(board, side, sq)) {
            out.push_back({sq, MoveScore(board, side, sq)});
        }
    });
    return true;
}

} // namespace search
