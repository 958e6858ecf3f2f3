#pragma once

#include <cstdint>

// The board's geometry, the two sides and the rule of a winning line: the facts that every
// layer of the game shares. The game's own board is BoardSize square; the search and the
// game records play any size, and the same functions take it as their last argument.

constexpr int BoardSize = 16;
constexpr int SquareCount = BoardSize * BoardSize;
constexpr int LastCoordinate = BoardSize - 1;

// Cell bytes, row-major: board[y][x]; 0 empty, 1 crosses, 2 noughts.
using BoardCells = std::uint8_t[BoardSize][BoardSize];

constexpr bool IsInside(int x, int y, int size = BoardSize) {
    return x >= 0 && x < size && y >= 0 && y < size;
}

// The square's index in row-major order, 0 to size * size - 1.
constexpr int SquareIndex(int x, int y, int size = BoardSize) {
    return y * size + x;
}

// How far the square is from the board's centre, in half squares along the rows and
// columns (twice the distance, so that it is whole on boards of even size too).
constexpr int CentreDistance(int x, int y, int size = BoardSize) {
    const int across = 2 * x - size + 1;
    const int down = 2 * y - size + 1;
    return (across < 0 ? -across : across) + (down < 0 ? -down : down);
}

// The steps (x, y) of the four directions of a line, across, down and the two diagonals:
// every line on the board runs along one of them, one way or the other.
constexpr int LineDirectionCount = 4;
constexpr int LineStep[LineDirectionCount][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};

// A side is also the cell byte of its stones. Per-side arrays are indexed by SideIndex.
enum Side : int { Crosses = 1, Noughts = 2 };
constexpr Side BothSides[2] = {Crosses, Noughts};

// The side of a number kept for one (a record's, a file's, a position's): noughts for 2,
// crosses for anything else.
constexpr Side SideOf(int value) {
    return value == Noughts ? Noughts : Crosses;
}
// The other side; a number is taken as it is, so that anything but crosses gives crosses.
constexpr Side Opponent(int side) {
    return side == Crosses ? Noughts : Crosses;
}
// 0 for crosses, 1 for noughts.
constexpr int SideIndex(int side) {
    return side - 1;
}

// The winning length is an option from 5 to 16.
constexpr int MinWinLength = 5;
constexpr int MaxWinLength = 16;
constexpr bool IsValidWinLength(int n) {
    return n >= MinWinLength && n <= MaxWinLength;
}

// Whether an unbroken run of one side's stones wins: at least the winning length, or, when
// the line must be exactly that long, no more either.
constexpr bool IsWinningRun(int run, int winLength, bool exactLength) {
    return exactLength ? run == winLength : run >= winLength;
}

// The computer's strengths, 1 (the one-move rule) to 4; a value is a Strength (strength.h).
constexpr int MinLevel = 1;
constexpr int MaxLevel = 4;
