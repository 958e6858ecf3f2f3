/*
 * Scans the board along eight directions for stretches, which a side could still fill, and for
 * runs of stones already joined. Each kind has three layers: one square and direction, one square
 * over all directions, and the whole board. The upper layers replace their best only under strict
 * conditions, so the order of directions and squares settles ties. FindWinner rests on the run
 * scans.
 */
#include "line_scan.h"

#include <algorithm>
#include <array>

namespace {

struct Step {
    int dx;
    int dy;
};

// Each line direction both ways, ordered by column step and then row step: the index order
// is part of every tie-break.
constexpr std::array<Step, DirectionCount> Directions = [] {
    // The order comes out as (-1,-1), (-1,0), (-1,1), (0,-1), (0,1), (1,-1), (1,0), (1,1), so
    // directions d and 7 - d are opposite.
    std::array<Step, DirectionCount> both{};
    for (int d = 0; d < LineDirectionCount; ++d) {
        both[static_cast<std::size_t>(2 * d)] = {LineStep[d][0], LineStep[d][1]};
        both[static_cast<std::size_t>(2 * d + 1)] = {-LineStep[d][0], -LineStep[d][1]};
    }
    std::sort(both.begin(), both.end(),
              [](Step a, Step b) { return a.dx != b.dx ? a.dx < b.dx : a.dy < b.dy; });
    return both;
}();
// Spot checks at compile time that a changed step table or sort has not moved the indices.
static_assert(Directions[0].dx == -1 && Directions[0].dy == -1 && Directions[3].dx == 0 &&
              Directions[3].dy == -1 && Directions[7].dx == 1 && Directions[7].dy == 1);
static_assert(DirectionCount == 2 * LineDirectionCount);

constexpr bool IsDirection(int d) {
    return d >= 0 && d < DirectionCount;
}

} // namespace

int DirStepX(int d) {
    return IsDirection(d) ? Directions[static_cast<std::size_t>(d)].dx : 0;
}

int DirStepY(int d) {
    return IsDirection(d) ? Directions[static_cast<std::size_t>(d)].dy : 0;
}

int DirIndex(int dx, int dy) {
    for (int d = 0; d < DirectionCount - 1; ++d) {
        if (DirStepX(d) == dx && DirStepY(d) == dy) {
            return d;
        }
    }
    return DirectionCount - 1;
}

// Going right over empty, cross, cross, empty, nought gives side 1, 2 stones and length 4: empty
// squares on both sides count, and the nought ends it.
Stretch ScanStretch(const BoardCells& board, int x, int y, int d) {
    Stretch s;
    if (!IsInside(x, y) || !IsDirection(d)) {
        return s;
    }
    const int dx = DirStepX(d);
    const int dy = DirStepY(d);
    s.startX = x;
    s.startY = y;

    // Leading empty squares up to the first stone; none at all means no stretch.
    while (board[y][x] == 0) {
        ++s.length;
        x += dx;
        y += dy;
        if (!IsInside(x, y)) {
            // The edge came before any stone, so side and stones stay 0 although the length counts
            // the empty squares.
            return s;
        }
    }

    s.side = static_cast<std::int8_t>(board[y][x]);
    for (;;) {
        if (board[y][x] != 0) {
            ++s.stones;
        }
        ++s.length;
        s.endX = x;
        s.endY = y;
        x += dx;
        y += dy;
        if (!IsInside(x, y)) {
            break;
        }
        const int cell = board[y][x];
        if (cell != 0 && cell != s.side) {
            break;
        }
    }
    return s;
}

Stretch BestStretchAt(const BoardCells& board, int x, int y, int n) {
    Stretch best;
    if (!IsInside(x, y)) {
        return best;
    }
    for (int d = 0; d < DirectionCount; ++d) {
        const Stretch t = ScanStretch(board, x, y, d);
        // The last condition asks for at least one empty square to play on. The strict comparison
        // keeps the lowest direction among equals and turns down stretches without stones.
        if (t.stones > best.stones && t.length >= n && t.stones < t.length) {
            best = t;
        }
    }
    return best;
}

Stretch BestStretch(const BoardCells& board, int n, int preferredSide) {
    Stretch best;
    for (int x = 0; x < BoardSize; ++x) {
        for (int y = 0; y < BoardSize; ++y) {
            const Stretch t = BestStretchAt(board, x, y, n);
            // BestStretchAt answers a blank stretch when nothing qualifies, and that must not
            // compete.
            if (t.stones == 0 || t.length < n || t.stones >= t.length) {
                continue;
            }
            // On equal stones the preferred side can displace the other side once; after that only
            // more stones can replace the best.
            if (t.stones > best.stones || (t.stones == best.stones && t.side == preferredSide &&
                                           best.side != preferredSide)) {
                best = t;
            }
        }
    }
    return best;
}

// Walks one way only, so a start in the middle of a line gives just the part ahead of it.
Run ScanRun(const BoardCells& board, int x, int y, int d) {
    Run r;
    if (!IsInside(x, y) || board[y][x] == 0 || !IsDirection(d)) {
        return r;
    }
    const int dx = DirStepX(d);
    const int dy = DirStepY(d);
    r.side = static_cast<std::int8_t>(board[y][x]);
    r.startX = r.endX = x;
    r.startY = r.endY = y;
    r.length = 1;
    // The bounds test must stay in front of the cell read.
    while (IsInside(x + dx, y + dy) && board[y + dy][x + dx] == r.side) {
        x += dx;
        y += dy;
        ++r.length;
    }
    r.endX = x;
    r.endY = y;
    return r;
}

Run LongestRunAt(const BoardCells& board, int x, int y) {
    Run best;
    if (!IsInside(x, y)) {
        return best;
    }
    for (int d = 0; d < DirectionCount; ++d) {
        const Run r = ScanRun(board, x, y, d);
        if (r.length > best.length) {
            best = r;
        }
    }
    return best;
}

// Trying every square makes up for the one-way walk, as each line is also scanned from its ends.
// Five stones at x 3 to 7 in a row are found first from x 3 with length 5, and the equal scan back
// from x 7 does not replace it.
Run LongestRun(const BoardCells& board) {
    Run best;
    for (int x = 0; x < BoardSize; ++x) {
        for (int y = 0; y < BoardSize; ++y) {
            const Run r = LongestRunAt(board, x, y);
            if (r.length > best.length) {
                best = r;
            }
        }
    }
    return best;
}

int FindWinner(const BoardCells& board, int n, Run& run) {
    // The caller's run is overwritten even when the answer is 0.
    run = LongestRun(board);
    return IsWinningRun(run.length, n, false) ? run.side : 0;
}
