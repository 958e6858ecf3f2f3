#pragma once

#include "analysis.h"
#include "game_moves.h"

#include <sstream>
#include <string>

// Games for the review tests, written as their moves "x,y x,y ..." (0-based), crosses
// first; "-" is a skipped move.
namespace review_test {

inline GameMoves GameOf(const std::string& moves, int size = 16, int winLength = 5) {
    GameMoves g;
    g.Size = size;
    g.WinLength = winLength;
    std::istringstream in(moves);
    std::string item;
    int side = Crosses;
    while (in >> item) {
        GameMove m;
        m.Side = side;
        if (item != "-") {
            const auto comma = item.find(',');
            m.X = std::stoi(item.substr(0, comma));
            m.Y = std::stoi(item.substr(comma + 1));
        }
        m.Clock = static_cast<std::int32_t>(10 * (g.Moves.size() + 1));
        g.Moves.push_back(m);
        side = Opponent(side);
    }
    return g;
}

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
