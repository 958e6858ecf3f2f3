#pragma once

#include <cstdint>

// The board's geometry, the two sides and the rule for a valid winning length: the facts
// that every layer of the game shares.

constexpr int BoardSize = 16;
constexpr int SquareCount = BoardSize * BoardSize;
constexpr int LastCoordinate = BoardSize - 1;

// Cell bytes, row-major: board[y][x]; 0 empty, 1 crosses, 2 noughts.
using BoardCells = std::uint8_t[BoardSize][BoardSize];

constexpr bool IsInside(int x, int y) {
    return x >= 0 && x < BoardSize && y >= 0 && y < BoardSize;
}

// The square's index in row-major order, 0 to SquareCount - 1.
constexpr int SquareIndex(int x, int y) {
    return y * BoardSize + x;
}

// A side is also the cell byte of its stones. Per-side arrays are indexed by SideIndex.
enum Side : int { Crosses = 1, Noughts = 2 };

constexpr int Opponent(int side) {
    return side == Crosses ? Noughts : Crosses;
}
constexpr int SideIndex(int side) {
    return side - 1;
}

// The winning length is an option from 5 to 16.
constexpr int MinWinLength = 5;
constexpr int MaxWinLength = 16;
constexpr bool IsValidWinLength(int n) {
    return n >= MinWinLength && n <= MaxWinLength;
}

// The computer's strengths, 1 (the one-move rule) to 4; a value is a Strength (strength.h).
constexpr int MinLevel = 1;
constexpr int MaxLevel = 4;
