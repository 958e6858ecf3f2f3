#pragma once

#include "player.h"

#include <sstream>
#include <string>

// Games the searching player played against an outside engine, as moves "x,y x,y ..." from
// the first, and the positions after their first moves: the benchmarks' boards.
namespace bench {

// 16 x 16, five or more.
inline const char* const Game16 =
    "9,8 9,5 7,5 10,6 11,7 10,5 10,4 11,6 12,7 11,5 12,5 9,7 8,8 9,6 8,6 11,4 12,3 8,5 9,4 "
    "12,4 13,3 11,3 11,2 7,4 6,3 10,8 10,7 13,4 15,4 11,9 8,7 10,9 12,10 13,7 13,5 8,10 10,10 "
    "9,9 8,9 7,10 7,11 9,10 6,10 8,11 7,12 9,12 10,13 8,12 9,11 11,12 8,13 12,6 13,6 14,8 15,9 "
    "11,8 13,8 10,11 6,13 6,11 7,13 9,13 7,14 7,15 11,11 14,9 5,13 4,13 5,12 4,11";
// 20 x 20, five or more.
inline const char* const Game20 = "7,11 7,13 8,11 11,11 8,10 5,11 6,12 5,13 8,9 8,12 9,9 10,8 "
                                  "8,8 8,7 7,9 10,9 7,10 7,8 6,9 5,9 5,8 9,12 4,7";
// 15 x 15, exactly five.
inline const char* const Game15Exact =
    "4,8 4,10 5,8 8,8 4,7 2,8 3,9 5,7 4,6 4,5 3,6 6,9 3,8 3,7 5,6 6,5 2,6 6,6 1,6";

// The position after the first `stones` moves of `game`, the next side to move.
inline search::Position GamePosition(const char* game, int stones, int size = 16,
                                     search::Rule rule = search::Rule::LengthOrMore) {
    search::Position p;
    p.size = size;
    p.rule = rule;
    p.cells.assign(static_cast<std::size_t>(size * size), search::Empty);
    std::istringstream in(game);
    std::string square;
    int played = 0;
    for (; played < stones && in >> square; ++played) {
        const auto comma = square.find(',');
        const int x = std::stoi(square.substr(0, comma));
        const int y = std::stoi(square.substr(comma + 1));
        p.cells[static_cast<std::size_t>(y * size + x)] = static_cast<std::uint8_t>(1 + played % 2);
    }
    p.sideToMove = BothSides[played % 2];
    return p;
}

} // namespace bench
