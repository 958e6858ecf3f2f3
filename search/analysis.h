#pragma once

#include "player.h"

#include <chrono>
#include <cstdint>
#include <stop_token>
#include <vector>

// The computer's verdict on a position, for the review of a game: the move the strongest
// strength plays there and its score, and a forced win when the search finds one, with its
// length and the line of play that leads to it. A verdict is worked out with the
// strongest strength's search under the given limits and may be asked from several
// threads at once:
//
//     std::stop_source stop;
//     const search::Verdict v = search::Analyse(p, search::AnalysisLimits(), stop.get_token(), 1);
//     if (v.winner != 0) { ... "a win for v.winner in v.winMoves moves", v.line ... }
namespace search {

struct Verdict {
    // The position already holds a line (winner names its side) or the board is full
    // (winner is 0): nothing is searched.
    bool over = false;
    // The side with a forced win (1 crosses, 2 noughts), 0 when none is known. The side to
    // move wins by fours or threes, or the search proves the win or the loss.
    int winner = 0;
    // The winner's moves up to and including the one that makes its line.
    int winMoves = 0;
    // The winning line of play from this position, both sides in turn, the side to move
    // first; empty when the winner is the side waiting or the line is unknown. The last
    // move makes the winner's line.
    std::vector<Move> line;
    Move best;     // the computer's move for the side to move; none when the game is over
    int score = 0; // of the best move, from the side to move; WinBound and above are wins
    int depth = 0; // the deepest completed iteration of the main search
    std::uint64_t nodes = 0;
    bool stopped = false; // the stop token cut the work short: the verdict is incomplete
};

// The budget of one position in a review: the node count keeps the verdicts the same from
// one run to the next; the time only caps a very slow machine.
Limits AnalysisLimits();

// The verdict on `position` for its side to move.
Verdict Analyse(const Position& position, const Limits& limits, std::stop_token stop,
                std::uint64_t seed);

} // namespace search
