#pragma once

#include "line_board.h"

#include <vector>

// The moves a search looks at: empty squares within two squares of a stone, each scored by
// the line patterns it makes for the mover and breaks for the opponent (pattern_table.h's
// order). On a board without stones the empty squares nearest the centre; when no empty
// square is near a stone, every empty square. The list is never empty while the board has
// an empty square.
namespace search {

struct ScoredMove {
    int sq = -1;
    int score = 0;
};

// Best first, ties by square: a total order, so sorting needs no stable sort. A function
// object, so that the sorts inline it.
struct BetterMove {
    bool operator()(const ScoredMove& a, const ScoredMove& b) const {
        return a.score != b.score ? a.score > b.score : a.sq < b.sq;
    }
};
inline constexpr BetterMove Better{};

// The ordering worth of `side` playing the empty square sq.
int MoveScore(const LineBoard& board, Side side, int sq);

// Fills `out` with the candidate moves for `side`, best first (ties by square index).
void CandidateMoves(const LineBoard& board, Side side, std::vector<ScoredMove>& out);
// The same moves, scored but in no order, for a caller that orders them itself.
void UnorderedCandidateMoves(const LineBoard& board, Side side, std::vector<ScoredMove>& out);

// The squares where `side` makes a four and an open three at once (scored, unsorted).
void FourThreeMoves(const LineBoard& board, Side side, std::vector<ScoredMove>& out);

// When the opponent of `side` can make two winning squares with one move (it has an open
// three, or two lines that would become fours together), the moves that can matter: the
// squares of the threat, the squares that would make a four of the opponent's (taking one
// breaks the line), and the mover's own fours. Fills `out` (scored, unsorted) and returns
// true; false with `out` empty when there is no such threat.
bool ThreatDefences(const LineBoard& board, Side side, std::vector<ScoredMove>& out);

} // namespace search
