#pragma once

#include "board.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <vector>

// The computer player at four strengths, the one front of the search library for the game
// and the brain. Strength 1 is the game's one-move rule of the engine, move for move;
// strengths 2 to 4 search, with rising budgets. A position is a plain value, so the game
// can hand a copy to a worker thread and cancel the search from the window's thread:
//
//     search::Position p = ...;                       // a copy of the board
//     std::stop_source stop;
//     search::Outcome o = search::ChooseMove(p, 4, search::LimitsForLevel(4),
//                                            stop.get_token(), seed);
//     if (o.move.x >= 0) { ... play o.move ... }
namespace search {

class TranspositionTable;

constexpr int MinBoardSize = 5;
constexpr int MaxBoardSize = 22;
// The strengths, 1 to 4, as the game record keeps them.
using ::MaxLevel;
using ::MinLevel;

// What a line must be to win: the winning length or longer (the game's rule and the
// tournaments' rule 0), or exactly the winning length (rule 1).
enum class Rule : std::uint8_t { LengthOrMore = 0, ExactLength = 1 };

// Cell values of a position.
enum Cell : std::uint8_t { Empty = 0, Crosses = 1, Noughts = 2, Blocked = 3 };

struct Position {
    int size = 16;     // the board is size x size, MinBoardSize to MaxBoardSize
    int winLength = 5; // 5 to 16
    Rule rule = Rule::LengthOrMore;
    int sideToMove = 1; // 1 crosses, 2 noughts
    // size * size cells, row-major: cells[y * size + x]. Blocked squares belong to
    // neither side and no side may play them.
    std::vector<std::uint8_t> cells;
    // Empty squares the side to move may not play (a rule's forbidden moves, renju's for
    // the first player, say); the other side may still play them.
    std::vector<int> forbidden;
};

// When a search must stop. A zero value means no limit of that kind; the search always
// stops when the stop token is requested, and answers with the best move found so far.
struct Limits {
    std::chrono::milliseconds time{0};
    std::uint64_t nodes = 0;
    std::size_t memoryBytes = 0; // the transposition table's size; 0 takes a default
    // A table the caller keeps from one search to the next (see kept_table.h), or nullptr
    // for a fresh one. The search sizes it to memoryBytes (a table resized is cleared),
    // begins a new generation in it and uses it alone until it returns. A search from a
    // cleared table is as deterministic as one from a fresh table; a kept one makes a
    // search depend on those before it.
    TranspositionTable* table = nullptr;
};

struct Move {
    int x = -1; // -1 when there is no move (a full board)
    int y = -1;
};

struct Outcome {
    Move move;
    int depth = 0;           // the deepest completed iteration
    std::uint64_t nodes = 0; // positions visited
    int score = 0;           // from the mover's side; positive is good for it
};

// The budget a strength plays with in the game.
Limits LimitsForLevel(int level);

// The square the side to move plays at `level` (clamped to 1 to 4). Strength 1 on a board
// the one-move rule cannot play (not 16 x 16, exact-length rule, blocked squares) plays
// strength 2. Deterministic for a given seed and a node budget without a time budget.
Outcome ChooseMove(const Position& position, int level, const Limits& limits, std::stop_token stop,
                   std::uint64_t seed);

} // namespace search
