#pragma once

#include "board.h"

#include <cstdint>

// Board geometry and the two line scans on which the rules and the computer player rest.
// A run is an unbroken line of one side's stones; a stretch is a line segment that holds
// stones of one side only, with empty squares between or before them. The scans are free
// functions over a board and keep no state. Their visiting orders are part of every
// tie-break, so they are deliberately exhaustive and plain.

constexpr int DirectionCount = 8;

// Column and row step of direction d (0 to 7), 0 for any other d.
int DirStepX(int d);
int DirStepY(int d);
// The first direction from 0 to 6 whose step is (dx, dy); 7 when none matches.
int DirIndex(int dx, int dy);

struct Stretch {
    std::int8_t side = 0;    // side of the first stone met
    std::int32_t startX = 0; // where the scan began
    std::int32_t startY = 0;
    std::int32_t endX = 0; // last square of the stretch
    std::int32_t endY = 0;
    std::int32_t stones = 0; // the side's stones in the stretch
    std::int32_t length = 0; // squares in the stretch, both ends included
};

struct Run {
    std::int8_t side = 0;
    std::int32_t startX = 0;
    std::int32_t startY = 0;
    std::int32_t endX = 0;
    std::int32_t endY = 0;
    std::int32_t length = 0; // stones in the run; 0 means no run
};

// The stretch that begins at (x, y) and goes in direction d.
Stretch ScanStretch(const BoardCells& board, int x, int y, int d);
// The stretch from (x, y) with the most stones that is at least n long and not full.
Stretch BestStretchAt(const BoardCells& board, int x, int y, int n);
// Over the whole board, the qualifying stretch with the most stones; on equal stones
// the first found of the preferred side wins.
Stretch BestStretch(const BoardCells& board, int n, int preferredSide);

// The run of the stone at (x, y) in direction d.
Run ScanRun(const BoardCells& board, int x, int y, int d);
// The first longest run from (x, y) over the eight directions.
Run LongestRunAt(const BoardCells& board, int x, int y);
// The first longest run on the board, columns outer, rows inner.
Run LongestRun(const BoardCells& board);
// Fills run with the longest run and answers its side when it is at least n long, else 0.
int FindWinner(const BoardCells& board, int n, Run& run);
