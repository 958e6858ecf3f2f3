#include "renju_rule.h"

#include "line_patterns.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <memory>

namespace search {

namespace {

constexpr int Length = 5;
// The squares on either side of a stone that tell exactly five from six.
constexpr int Reach = Length;
constexpr int KeyCount = 59049; // 3 to the power of 2 * Reach

// How deep a three's completing move is followed into its own threes. Each level adds a
// stone, so the chain ends; the cap keeps the work small on any board. Past it, a double
// three is assumed where it would make the square first asked about forbidden (a square
// at an even depth is forbidden, one at an odd depth allowed), so a cut chain errs on the
// side of avoiding a move.
constexpr int MaxDepth = 4;

// What the first player's stone makes along one line, from the key of the squares around
// it: a five, an overline, how many fours (a straight four is one, X.XXX.X two), and the
// squares (offsets -4 to 4, as bits 0 to 8) whose stone would make a straight four of
// it, which make the line a three. Bit 15 marks a key worked out.
struct LineFacts {
    static constexpr std::uint16_t Five = 1;
    static constexpr std::uint16_t Overline = 2;
    static constexpr int FoursShift = 2;
    static constexpr int ThreesShift = 4;
    static constexpr std::uint16_t Known = 0x8000;

    std::uint16_t bits = 0;

    bool IsFive() const { return (bits & Five) != 0; }
    bool IsOverline() const { return (bits & Overline) != 0; }
    int Fours() const { return (bits >> FoursShift) & 3; }
    unsigned ThreeSquares() const { return (bits >> ThreesShift) & 0x1ffu; }
};

// The facts of every key, each worked out from the line patterns of exactly five (and of
// five or more, for the overline) the first time it is met; shared by every thread.
class RenjuLines {
public:
    RenjuLines()
        : exact_(LinePatterns::For(Length, Rule::ExactLength)),
          orMore_(LinePatterns::For(Length, Rule::LengthOrMore)),
          facts_(std::make_unique<std::atomic<std::uint16_t>[]>(KeyCount)) {
        for (int k = 0; k < KeyCount; ++k) {
            facts_[static_cast<std::size_t>(k)].store(0, std::memory_order_relaxed);
        }
        std::uint64_t p = 1;
        for (int i = 0; i < 2 * Reach; ++i) {
            power_[static_cast<std::size_t>(i)] = p;
            p *= 3;
        }
    }

    static RenjuLines& Shared() {
        static RenjuLines lines;
        return lines;
    }

    // The weight of the square `offset` steps away in a key.
    std::uint64_t Weight(int offset) const {
        return power_[static_cast<std::size_t>(exact_->Digit(offset))];
    }

    LineFacts Of(std::uint64_t key) {
        std::atomic<std::uint16_t>& slot = facts_[static_cast<std::size_t>(key)];
        LineFacts f{slot.load(std::memory_order_relaxed)};
        if ((f.bits & LineFacts::Known) == 0) {
            // Two threads may work out the same key at once; both store the same value.
            f = Classify(key);
            slot.store(f.bits, std::memory_order_relaxed);
        }
        return f;
    }

private:
    LineCell Digit(std::uint64_t key, int offset) const {
        return static_cast<LineCell>(key / Weight(offset) % 3);
    }
    bool MakesFive(std::uint64_t key) const { return exact_->MakesLine(key); }

    // The empty squares whose stone makes exactly five through the centre: how many, and
    // the first and last of them.
    int Winning(std::uint64_t key, int& first, int& last) {
        int count = 0;
        for (int e = -(Length - 1); e <= Length - 1; ++e) {
            if (e != 0 && Digit(key, e) == LineEmpty && MakesFive(key + Weight(e) * LineOwn)) {
                first = count == 0 ? e : first;
                last = e;
                ++count;
            }
        }
        return count;
    }
    // Two winning squares five apart are the ends of one straight four.
    static bool StraightFour(int count, int first, int last) {
        return count == 2 && last - first == Length;
    }

    LineFacts Classify(std::uint64_t key) {
        LineFacts f{LineFacts::Known};
        if (MakesFive(key)) {
            f.bits |= LineFacts::Five;
            return f;
        }
        // The same squares but the outermost, as the key of five or more: a line there
        // that is not exactly five is six or more.
        std::uint64_t orMore = 0;
        for (int offset = -(Length - 1); offset <= Length - 1; ++offset) {
            if (offset != 0) {
                orMore +=
                    Digit(key, offset) * power_[static_cast<std::size_t>(orMore_->Digit(offset))];
            }
        }
        if (orMore_->MakesLine(orMore)) {
            f.bits |= LineFacts::Overline;
            return f;
        }
        int first = 0;
        int last = 0;
        const int wins = Winning(key, first, last);
        const int fours = StraightFour(wins, first, last) ? 1 : std::min(wins, 3);
        f.bits |= static_cast<std::uint16_t>(fours << LineFacts::FoursShift);
        if (fours > 0) {
            return f; // a line with a four is not also a three
        }
        unsigned threes = 0;
        for (int e = -(Length - 1); e <= Length - 1; ++e) {
            if (e != 0 && Digit(key, e) == LineEmpty) {
                const int more = Winning(key + Weight(e) * LineOwn, first, last);
                if (StraightFour(more, first, last)) {
                    threes |= 1u << (e + Length - 1);
                }
            }
        }
        f.bits |= static_cast<std::uint16_t>(threes << LineFacts::ThreesShift);
        return f;
    }

    std::shared_ptr<LinePatterns> exact_;
    std::shared_ptr<LinePatterns> orMore_;
    std::unique_ptr<std::atomic<std::uint16_t>[]> facts_;
    std::array<std::uint64_t, 2 * Reach> power_{};
};

// What a stone of the first player makes on a square.
enum class Verdict { Allowed, Five, Forbidden };

// The judge over a copy of the board, each square seen from the first player: its own
// stone, empty, or a blocker. It puts the stones it tries and takes them back.
class Judge {
public:
    Judge(const std::uint8_t* cells, int size, std::uint8_t black)
        : size_(size), lines_(RenjuLines::Shared()) {
        for (int sq = 0; sq < size * size; ++sq) {
            const std::uint8_t c = cells[sq];
            cells_[static_cast<std::size_t>(sq)] = c == Empty   ? LineEmpty
                                                   : c == black ? LineOwn
                                                                : LineBlocker;
        }
    }

    bool IsFree(int sq) const { return cells_[static_cast<std::size_t>(sq)] == LineEmpty; }

    // The verdict on the first player's stone on the free square sq; `depth` counts the
    // completing moves of threes followed to get here.
    Verdict Stone(int sq, int depth) {
        cells_[static_cast<std::size_t>(sq)] = LineOwn;
        const Verdict v = Placed(sq, depth);
        cells_[static_cast<std::size_t>(sq)] = LineEmpty;
        return v;
    }

private:
    std::uint64_t Key(int sq, int d) const {
        const int x = sq % size_;
        const int y = sq / size_;
        std::uint64_t key = 0;
        for (int k = -Reach; k <= Reach; ++k) {
            if (k == 0) {
                continue;
            }
            const int cx = x + k * LineStep[d][0];
            const int cy = y + k * LineStep[d][1];
            const bool inside = cx >= 0 && cx < size_ && cy >= 0 && cy < size_;
            const std::uint8_t c = inside ? cells_[static_cast<std::size_t>(cy * size_ + cx)]
                                          : std::uint8_t{LineBlocker};
            key += c * lines_.Weight(k);
        }
        return key;
    }
    int Along(int sq, int d, int offset) const {
        return sq + offset * (LineStep[d][1] * size_ + LineStep[d][0]);
    }

    // A line's three counts when one of its completing squares makes no five (and, with
    // `follow`, is allowed itself, judged a level deeper).
    bool Three(int sq, int d, unsigned squares, bool follow, int depth) {
        for (; squares != 0; squares &= squares - 1) {
            const int e = Along(sq, d, std::countr_zero(squares) - (Length - 1));
            const Verdict v = follow ? Stone(e, depth + 1) : MakesFive(e);
            if (v == Verdict::Allowed) {
                return true;
            }
        }
        return false;
    }
    Verdict MakesFive(int sq) {
        cells_[static_cast<std::size_t>(sq)] = LineOwn;
        bool five = false;
        for (int d = 0; d < 4 && !five; ++d) {
            five = lines_.Of(Key(sq, d)).IsFive();
        }
        cells_[static_cast<std::size_t>(sq)] = LineEmpty;
        return five ? Verdict::Five : Verdict::Allowed;
    }

    // The verdict, with the stone already on sq.
    Verdict Placed(int sq, int depth) {
        std::array<LineFacts, 4> facts{};
        bool five = false;
        for (int d = 0; d < 4; ++d) {
            facts[static_cast<std::size_t>(d)] = lines_.Of(Key(sq, d));
            if (facts[static_cast<std::size_t>(d)].IsOverline()) {
                return Verdict::Forbidden; // even with a five in another line
            }
            five = five || facts[static_cast<std::size_t>(d)].IsFive();
        }
        if (five) {
            return Verdict::Five; // a five wins, whatever fours or threes the move makes
        }
        int fours = 0;
        for (const LineFacts& f : facts) {
            fours += f.Fours();
        }
        if (fours >= 2) {
            return Verdict::Forbidden;
        }
        std::array<bool, 4> threeLines{};
        int threes = 0;
        for (int d = 0; d < 4; ++d) {
            const auto i = static_cast<std::size_t>(d);
            threeLines[i] = Three(sq, d, facts[i].ThreeSquares(), false, depth);
            threes += threeLines[i] ? 1 : 0;
        }
        if (threes < 2) {
            return Verdict::Allowed;
        }
        if (depth >= MaxDepth) {
            return depth % 2 == 0 ? Verdict::Forbidden : Verdict::Allowed; // see MaxDepth
        }
        int real = 0;
        for (int d = 0; d < 4; ++d) {
            const auto i = static_cast<std::size_t>(d);
            if (threeLines[i] && Three(sq, d, facts[i].ThreeSquares(), true, depth) &&
                ++real >= 2) {
                return Verdict::Forbidden;
            }
        }
        return Verdict::Allowed;
    }

    int size_;
    RenjuLines& lines_;
    std::array<std::uint8_t, MaxBoardSize * MaxBoardSize> cells_{};
};

bool Fits(const std::vector<std::uint8_t>& cells, int size) {
    return size >= 1 && size <= MaxBoardSize &&
           cells.size() == static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
}

} // namespace

bool IsRenjuForbidden(const std::vector<std::uint8_t>& cells, int size, std::uint8_t black,
                      int sq) {
    if (!Fits(cells, size) || sq < 0 || sq >= size * size) {
        return false;
    }
    Judge judge(cells.data(), size, black);
    return judge.IsFree(sq) && judge.Stone(sq, 0) == Verdict::Forbidden;
}

std::vector<int> RenjuForbiddenSquares(const std::vector<std::uint8_t>& cells, int size,
                                       std::uint8_t black) {
    std::vector<int> out;
    if (!Fits(cells, size)) {
        return out;
    }
    Judge judge(cells.data(), size, black);
    for (int sq = 0; sq < size * size; ++sq) {
        if (judge.IsFree(sq) && judge.Stone(sq, 0) == Verdict::Forbidden) {
            out.push_back(sq);
        }
    }
    return out;
}

namespace detail {

bool JudgeOnBoard(const LineBoard& board, int sq) {
    Judge judge(board.Cells().data(), board.Size(), static_cast<std::uint8_t>(board.RenjuSide()));
    return judge.Stone(sq, 0) == Verdict::Forbidden;
}

bool AnyAllowed(const LineBoard& board, SquareThreat atLeast) {
    const Side s = SideOf(board.RenjuSide());
    return board.ThreatSquares(s, atLeast).ForEach([&](int sq) {
        return !IsForbidden(board, s, sq);
    });
}

// Calls f(sq) for each forbidden square of the bound side.
template <typename F> void ForEachForbidden(const LineBoard& board, F&& f) {
    const Side s = SideOf(board.RenjuSide());
    if (!board.HasThreat(s, SquareThreat::DoubleThree)) {
        return;
    }
    board.ThreatSquares(s, SquareThreat::DoubleThree).ForEach([&](int sq) {
        if (IsForbidden(board, s, sq)) {
            f(sq);
        }
    });
}

int RenjuWins(const LineBoard& board, int* out, int max) {
    const Side s = SideOf(board.RenjuSide());
    if (!board.HasWinningSquare(s)) {
        return 0;
    }
    int found = 0;
    board.SquaresWith(s, SquareThreat::Five).ForEach([&](int sq) {
        if (!JudgeOnBoard(board, sq)) {
            out[found++] = sq;
        }
        return found >= max;
    });
    return found;
}

} // namespace detail

long long ForbiddenWorth(const LineBoard& board, Turn turn) {
    long long worth = 0;
    const Side s = SideOf(board.RenjuSide());
    const auto& worths = SquareWorths[static_cast<std::size_t>(turn)];
    detail::ForEachForbidden(board, [&](int sq) {
        worth += worths[static_cast<std::size_t>(board.Combination(s, sq))];
    });
    return worth;
}

bool HasAllowedDoubleThree(const LineBoard& board, Side s) {
    return board.SquaresWith(s, SquareThreat::DoubleThree).ForEach([&](int sq) {
        return !IsForbidden(board, s, sq);
    });
}

} // namespace search
