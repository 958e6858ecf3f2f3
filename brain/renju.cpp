#include "renju.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace brain {
namespace {

enum Point : std::uint8_t { Free = 0, Black = 1, Other = 2 };

// The four lines through a square: across, down and the two diagonals.
constexpr int Steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};

// How deep a three's completing move is followed into its own threes. Each level adds a
// stone, so the chain ends; the cap keeps the work small on any board. Past it, a double
// three is assumed where it would make the square first asked about forbidden, so a cut
// chain errs on the side of avoiding a move.
constexpr int MaxDepth = 4;

// The first and last offsets of a row along one line, relative to the square looked at.
struct Span {
    int first = 0;
    int last = 0;
    int Length() const { return last - first + 1; }
};

class Board {
public:
    Board(const std::vector<std::uint8_t>& cells, int size, std::uint8_t black)
        : Size(size), Cells(cells.size()) {
        std::transform(cells.begin(), cells.end(), Cells.begin(), [black](std::uint8_t c) {
            return c == 0 ? Free : c == black ? Black : Other;
        });
    }

    bool IsFree(int square) const { return Cells[static_cast<std::size_t>(square)] == Free; }

    // Whether black may not play the free square (x, y); `depth` counts the completing
    // moves of threes followed to get here.
    bool Forbidden(int x, int y, int depth) {
        Put(x, y, Black);
        const bool forbidden = Judge(x, y, depth);
        Put(x, y, Free);
        return forbidden;
    }

private:
    Point At(int x, int y) const {
        if (x < 0 || y < 0 || x >= Size || y >= Size) {
            return Other;
        }
        return static_cast<Point>(Cells[static_cast<std::size_t>(y * Size + x)]);
    }
    Point At(int x, int y, int d, int k) const {
        return At(x + k * Steps[d][0], y + k * Steps[d][1]);
    }
    void Put(int x, int y, Point p) { Cells[static_cast<std::size_t>(y * Size + x)] = p; }
    void Put(int x, int y, int d, int k, Point p) {
        Put(x + k * Steps[d][0], y + k * Steps[d][1], p);
    }

    // The unbroken black row through the black stone at (x, y) along line d.
    Span Row(int x, int y, int d) const {
        Span s;
        while (At(x, y, d, s.first - 1) == Black) {
            --s.first;
        }
        while (At(x, y, d, s.last + 1) == Black) {
            ++s.last;
        }
        return s;
    }

    // The fours through the black stone at (x, y) along line d: rows that one more stone
    // makes exactly five. Two squares completing the same four stones (a straight four)
    // are one four; two completing different stones (X.XXX.X) are two.
    int Fours(int x, int y, int d) {
        std::array<unsigned, 8> found{};
        int count = 0;
        for (int k = -4; k <= 4; ++k) {
            if (k == 0 || At(x, y, d, k) != Free) {
                continue;
            }
            Put(x, y, d, k, Black);
            const Span s = Row(x, y, d);
            Put(x, y, d, k, Free);
            if (s.Length() != 5) {
                continue;
            }
            // The four stones, as bits of their offsets -4 to 4.
            const unsigned stones = (((1u << 5) - 1) << (s.first + 4)) & ~(1u << (k + 4));
            const auto end = found.begin() + count;
            if (std::find(found.begin(), end, stones) == end) {
                found[static_cast<std::size_t>(count++)] = stones;
            }
        }
        return count;
    }

    // True when the black stone at (x, y) is in a straight four along line d.
    bool StraightFour(int x, int y, int d) const {
        const Span s = Row(x, y, d);
        return s.Length() == 4 && At(x, y, d, s.first - 1) == Free &&
               At(x, y, d, s.last + 1) == Free && At(x, y, d, s.first - 2) != Black &&
               At(x, y, d, s.last + 2) != Black;
    }

    // True when the black stone at (x, y) is in a three along line d: one more stone on the
    // line makes a straight four with it, and no five at the same time. With `follow`,
    // that stone must also be allowed (judged `depth` levels down); without, any such
    // stone will do.
    bool Three(int x, int y, int d, bool follow, int depth) {
        for (int k = -3; k <= 3; ++k) {
            const int ex = x + k * Steps[d][0];
            const int ey = y + k * Steps[d][1];
            if (k == 0 || At(ex, ey) != Free) {
                continue;
            }
            Put(ex, ey, Black);
            const Span s = Row(x, y, d);
            bool straight = s.first <= k && k <= s.last && StraightFour(x, y, d);
            for (int line = 0; line < 4 && straight; ++line) {
                straight = Row(ex, ey, line).Length() != 5;
            }
            Put(ex, ey, Free);
            if (straight && (!follow || !Forbidden(ex, ey, depth + 1))) {
                return true;
            }
        }
        return false;
    }

    // Forbidden, with black's stone already on (x, y).
    bool Judge(int x, int y, int depth) {
        bool five = false;
        for (int d = 0; d < 4; ++d) {
            const int length = Row(x, y, d).Length();
            if (length >= 6) {
                return true; // even with a five in another line
            }
            five = five || length == 5;
        }
        if (five) {
            return false; // a five wins, whatever fours or threes the move makes
        }
        int fours = 0;
        std::array<bool, 4> threeLines{};
        int threes = 0;
        for (int d = 0; d < 4; ++d) {
            const int here = Fours(x, y, d);
            fours += here;
            // A line with a four is not also a three.
            threeLines[static_cast<std::size_t>(d)] = here == 0 && Three(x, y, d, false, depth);
            threes += threeLines[static_cast<std::size_t>(d)] ? 1 : 0;
        }
        if (fours >= 2) {
            return true;
        }
        if (threes < 2) {
            return false;
        }
        if (depth >= MaxDepth) {
            return depth % 2 == 0; // see MaxDepth
        }
        int real = 0;
        for (int d = 0; d < 4; ++d) {
            if (threeLines[static_cast<std::size_t>(d)] && Three(x, y, d, true, depth) &&
                ++real >= 2) {
                return true;
            }
        }
        return false;
    }

    int Size;
    std::vector<std::uint8_t> Cells;
};

bool Fits(const std::vector<std::uint8_t>& cells, int size) {
    return size > 0 &&
           cells.size() == static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
}

} // namespace

bool IsRenjuForbidden(const std::vector<std::uint8_t>& cells, int size, std::uint8_t black,
                      int square) {
    if (!Fits(cells, size) || square < 0 || square >= size * size) {
        return false;
    }
    Board board(cells, size, black);
    return board.IsFree(square) && board.Forbidden(square % size, square / size, 0);
}

std::vector<int> RenjuForbiddenSquares(const std::vector<std::uint8_t>& cells, int size,
                                       std::uint8_t black) {
    std::vector<int> out;
    if (!Fits(cells, size)) {
        return out;
    }
    Board board(cells, size, black);
    for (int square = 0; square < size * size; ++square) {
        if (board.IsFree(square) && board.Forbidden(square % size, square / size, 0)) {
            out.push_back(square);
        }
    }
    return out;
}

} // namespace brain
