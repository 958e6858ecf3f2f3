#pragma once

#include "board.h"

#include <cstdint>
#include <vector>

// The search's base types: the board sizes it plays, the rule of a winning line, the
// cell values and a position. Every part of the search builds on these; the front,
// player.h, adds the limits, the answer and the strengths.
namespace search {

constexpr int MinBoardSize = 5;
constexpr int MaxBoardSize = 22;
// What a line must be to win: the winning length or longer (the game's rule and the
// tournaments' rule 0), or exactly the winning length (rule 1).
enum class Rule : std::uint8_t { LengthOrMore = 0, ExactLength = 1 };

// Cell values of a position besides a side's stones, whose value is the side (board.h).
enum Cell : std::uint8_t { Empty = 0, Blocked = 3 };

struct Position {
    int size = 16;     // the board is size x size, MinBoardSize to MaxBoardSize
    int winLength = 5; // 5 to 16
    Rule rule = Rule::LengthOrMore;
    Side sideToMove = Crosses;
    // size * size cells, row-major: cells[y * size + x]. Blocked squares belong to
    // neither side and no side may play them.
    std::vector<std::uint8_t> cells;
    // Empty squares the side to move may not play (a rule's forbidden moves, renju's for
    // the first player, say); the other side may still play them.
    std::vector<int> forbidden;
    // Under renju, the first player (1 or 2), whose forbidden moves (renju_rule.h) the
    // search knows at every node; 0 under the other rules. Only a game of five with the
    // length-or-more rule takes it; the board ignores it elsewhere.
    int renjuSide = 0;
};

} // namespace search
