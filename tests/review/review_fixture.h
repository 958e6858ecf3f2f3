#pragma once

#include "analysis.h"
#include "game_moves_text.h"

// Verdicts and games for the review tests.
namespace review_test {

using test_moves::GameOf;

inline search::Verdict VerdictOf(int winner, int winMoves, bool over = false) {
    search::Verdict v;
    v.winner = winner;
    v.winMoves = winMoves;
    v.over = over;
    v.best = search::Move{0, 0};
    return v;
}

// Eight moves on a 16 x 16 board, nobody's line yet.
inline const char* const EightMoves = "7,7 8,8 7,8 7,9 6,8 8,6 8,7 9,7";

} // namespace review_test
