#pragma once

#include "search_types.h"
#include "strength.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <stop_token>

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

// The strengths, 1 to 4, as the game record keeps them (a value is a ::Strength).
using ::MaxLevel;
using ::MinLevel;

// The longest time a search is given, 24.8 days (what 31 bits of milliseconds hold): any
// deadline within it, and its shares, are sums and products a clock holds.
constexpr std::chrono::milliseconds LongestTime{0x7fffffff};

// When a search must stop. A zero value means no limit of that kind; the search always
// stops when the stop token is requested, and answers with the best move found so far.
struct Limits {
    std::chrono::milliseconds time{0}; // at most LongestTime; a longer time is cut to it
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
Limits LimitsForLevel(Strength level);
// Whether the strength takes all the time a tournament manager allows a move; otherwise its
// budget in the game is a ceiling.
bool TakesWholeTurn(Strength level);

// The square the side to move plays at `level`. Strength 1 is the one-move rule, its random
// squares drawn from a generator seeded with `seed`; on a board the rule cannot play (not
// 16 x 16, exact-length rule, blocked squares) it plays strength 2. Deterministic for a
// given seed and a node budget without a time budget; it shares nothing between calls, so
// searches may run on several threads at once.
Outcome ChooseMove(const Position& position, Strength level, const Limits& limits,
                   std::stop_token stop, std::uint64_t seed);

} // namespace search
