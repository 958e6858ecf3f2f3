/*
 * Picks a square in stages: BestStretch names one stretch, ChooseInStretch walks it from start to
 * end, and RunIfPlayed measures each square by placing a trial stone on the shared board and
 * taking it back. When no stretch qualifies, a random draw decides.
 */
#include "computer_player.h"

namespace {

// Reduces a distance to a step: from 3 to 7 the difference 4 gives 1, from 7 to 3 it gives -1.
constexpr int Sign(int v) {
    return (v > 0) - (v < 0);
}

} // namespace

bool FindComputerMove(BoardCells& board, int side, int n, int& x, int& y) {
    const Stretch s = BestStretch(board, n, side);
    if (s.length < n || s.stones == 0) {
        return false;
    }
    return ChooseInStretch(board, s, side, x, y);
}

bool ChooseInStretch(BoardCells& board, const Stretch& s, int side, int& x, int& y) {
    const int dx = Sign(s.endX - s.startX);
    const int dy = Sign(s.endY - s.startY);
    const bool own = s.side == side;
    int bestLength = 0;
    int qx = s.startX;
    int qy = s.startY;
    while (IsInside(qx, qy)) {
        const int length = RunIfPlayed(board, s, qx, qy).length;
        // Occupied squares measure 0 and drop out. With lengths 3, 4, 4 the mover's own stretch
        // yields the third square, the opponent's the second.
        if (length > 0 && (length > bestLength || (own && length == bestLength))) {
            bestLength = length;
            x = qx;
            y = qy;
        }
        // Tested after measuring, so the end square is tried too.
        if ((qx == s.endX && qy == s.endY) || (dx == 0 && dy == 0)) {
            break;
        }
        qx += dx;
        qy += dy;
    }
    return bestLength > 0;
}

Run RunIfPlayed(BoardCells& board, const Stretch& s, int x, int y) {
    const int dx = Sign(s.endX - s.startX);
    const int dy = Sign(s.endY - s.startY);
    if (!IsInside(x, y) || board[y][x] != 0 || (dx == 0 && dy == 0)) {
        return Run{};
    }
    board[y][x] = static_cast<std::uint8_t>(s.side);
    int fx = x;
    int fy = y;
    while (IsInside(fx, fy) && board[fy][fx] == s.side) {
        fx -= dx;
        fy -= dy;
    }
    // The loop stops one square before the run, so a step forward lands on its first stone.
    fx += dx;
    fy += dy;
    const Run r = ScanRun(board, fx, fy, DirIndex(dx, dy));
    board[y][x] = 0;
    return r;
}

bool ChooseComputerSquare(BoardCells& board, int side, int n, SquareRandom& random, int& x,
                          int& y) {
    if (IsFull(board)) {
        return false;
    }
    if (FindComputerMove(board, side, n, x, y)) {
        return true;
    }
    // The board is not full, so an empty square turns up in the end.
    int ry = 0;
    int rx = 0;
    // With one empty square left this takes 256 draws on average.
    do {
        ry = RandomCoordinate(random);
        rx = RandomCoordinate(random);
    } while (board[ry][rx] != 0);
    x = rx;
    y = ry;
    return true;
}

bool IsFull(const BoardCells& board) {
    for (const auto& row : board) {
        for (const std::uint8_t cell : row) {
            if (cell == 0) {
                return false;
            }
        }
    }
    return true;
}

int RandomCoordinate(SquareRandom& random) {
    // 2 to the power 64 is a multiple of 16, so every coordinate is as likely.
    return static_cast<int>(random() % BoardSize);
}
