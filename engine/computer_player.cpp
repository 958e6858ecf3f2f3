#include "computer_player.h"

#include <cstdlib>

namespace {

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
        if (length > 0 && (length > bestLength || (own && length == bestLength))) {
            bestLength = length;
            x = qx;
            y = qy;
        }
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
    fx += dx;
    fy += dy;
    const Run r = ScanRun(board, fx, fy, DirIndex(dx, dy));
    board[y][x] = 0;
    return r;
}

void SeedRandom(unsigned seed) {
    std::srand(seed);
}

int RandomCoordinate() {
    return std::rand() % BoardSize;
}
