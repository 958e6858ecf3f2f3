#pragma once

#include "budget.h"
#include "line_board.h"
#include "move_generation.h"
#include "transposition_table.h"

#include <cstdint>
#include <vector>

// Iterative-deepening principal variation search over the candidate moves. After each
// iteration the root tries the moves after its best in the order of the nodes their search
// took; from the third it first searches a window around the last score, widened on the
// side the score falls outside it. A node first looks for the mover's winning square and
// the opponent's: a win is scored at once, one opponent winning square is the only move
// (searched without using up depth), two are a loss; with none of the opponent's, a mover's
// move that makes two winning squares wins in three plies. When the opponent can make two
// winning squares with its next move, only the moves that stop it and the mover's fours are
// searched. A node that stands at or above beta, where the opponent has no square that
// makes a double three, a four and three or more, first tries a pass, searched shallower:
// when the opponent cannot bring the score below beta even so, the node cuts off. Other
// nodes try the table's move, then the killers and the history, then the pattern order, and
// look only at the best `width` of them, or at all when each of those loses (a loss is
// scored only when every move loses); late quiet moves are searched one ply shallower
// first. Scores are from the mover's side; wins and losses carry their distance, so a
// nearer win scores higher.
namespace search {

struct SearchSettings {
    int maxDepth = 60;   // the deepest iteration
    int rootWidth = 40;  // root moves searched
    int width = 12;      // moves searched at a node deep in the tree ...
    int narrowWidth = 8; // ... and near the leaves (depth 2 or less)
    int noise = 0;       // +- this much seeded noise on the static evaluation
    std::uint64_t seed = 0;
    // No new iteration once this many hundredths of the time are gone: the one begun may
    // still finish, and an unfinished one keeps a move that beat the best in full.
    int newIterationBefore = 70;
};

struct SearchResult {
    int move = -1;
    int score = 0;
    int depth = 0; // the deepest completed iteration
};

// The transposition table's key of the board's position with `side` to move.
std::uint64_t TableKey(const LineBoard& board, Side side);

class AlphaBeta {
public:
    AlphaBeta(LineBoard& board, TranspositionTable& table, Budget& budget,
              const SearchSettings& settings);

    // Searches the root moves (at least one) for `side`; the first is the fallback.
    SearchResult Run(Side side, const std::vector<int>& rootMoves,
                     Budget::Clock::time_point started);

private:
    // One pass over the root moves in `order`, in the window (low, high): the best move's
    // index (-1 when the budget ran out before a move was searched in full) and its score.
    // It stops at a move that reaches `high`, and notes each move's nodes in `effort`.
    struct RootPass {
        int bestIndex;
        int bestScore;
    };
    RootPass SearchRootMoves(Side side, int depth, int low, int high, const std::vector<int>& order,
                             std::vector<std::uint64_t>& effort);
    // `mayPass`: false just after a pass.
    int Search(Side side, int depth, int alpha, int beta, int ply, bool mayPass = true);
    // The score of a node searched no deeper: the static evaluation with the threat bonus
    // and the strength's noise.
    int Leaf(Side side) const;

    static constexpr int MaxPly = 96;

    LineBoard& board_;
    TranspositionTable& table_;
    Budget& budget_;
    SearchSettings settings_;
    bool aborted_ = false;
    int killers_[MaxPly][2]{};
    std::vector<int> history_;
    std::vector<std::vector<ScoredMove>> moves_; // one list per ply
};

} // namespace search
