#pragma once

#include "board.h"
#include "line_patterns.h"
#include "pattern_table.h"
#include "search_types.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

// The searching player's board: the position's squares and, kept up to date on every move
// and take-back, what a stone of each side would make on each empty square: per direction
// its line pattern (line_patterns.h), over the four directions its SquareThreat, how many
// and which empty squares give each SquareThreat, and the side's sum of pattern worths
// (pattern_table.h), the evaluation's ground. A square whose stone would make a line is a
// winning square. Squares are indices y * size + x. Stones are played with an explicit side;
// the caller keeps track of whose turn it is. Blocked squares never change.
namespace search {

namespace detail {

// Calls a walk's f(sq); true when f answers a bool and that bool stops the walk.
template <typename F> bool VisitStops(F& f, int sq) {
    if constexpr (std::is_same_v<std::invoke_result_t<F&, int>, bool>) {
        return f(sq);
    } else {
        f(sq);
        return false;
    }
}

} // namespace detail

// A set of squares, walked in increasing order; one bit per square.
class SquareSet {
public:
    void Insert(int sq) { words_[Word(sq)] |= Bit(sq); }
    void Erase(int sq) { words_[Word(sq)] &= ~Bit(sq); }
    bool Contains(int sq) const { return (words_[Word(sq)] & Bit(sq)) != 0; }
    SquareSet& operator|=(const SquareSet& other) {
        for (std::size_t i = 0; i < words_.size(); ++i) {
            words_[i] |= other.words_[i];
        }
        return *this;
    }
    // Calls f(sq) for each square in increasing order; when f answers a bool, true stops
    // the walk, and the answer is whether it stopped.
    template <typename F> bool ForEach(F&& f) const {
        for (std::size_t i = 0; i < words_.size(); ++i) {
            for (std::uint64_t w = words_[i]; w != 0; w &= w - 1) {
                const int sq = static_cast<int>(i * 64) + std::countr_zero(w);
                if (detail::VisitStops(f, sq)) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    static std::size_t Word(int sq) { return static_cast<std::size_t>(sq) >> 6; }
    static std::uint64_t Bit(int sq) { return std::uint64_t{1} << (sq & 63); }
    std::array<std::uint64_t, (MaxBoardSize * MaxBoardSize + 63) / 64> words_{};
};

class LineBoard {
public:
    // Takes the position's squares; false when the position is malformed (size, length,
    // cell count or a cell value out of range), leaving the board empty.
    bool Setup(const Position& position);

    int Size() const { return size_; }
    int WinLength() const { return length_; }
    int SquareCount() const { return size_ * size_; }
    std::uint8_t Cell(int sq) const { return cells_[static_cast<std::size_t>(sq)]; }
    const std::vector<std::uint8_t>& Cells() const { return cells_; }
    // The side (1 or 2) renju's forbidden moves bind (renju_rule.h), or 0.
    int RenjuSide() const { return renjuSide_; }
    bool IsEmpty(int sq) const { return Cell(sq) == Empty; }
    int Stones() const { return static_cast<int>(moves_.size()) + setupStones_; }
    // Stones within two squares (the candidate region); blocked squares do not count.
    int Near(int sq) const { return near_[static_cast<std::size_t>(sq)]; }

    // Plays an empty square, or takes the last stone back.
    void Play(int sq, Side side);
    void Undo();

    std::uint64_t Key() const { return key_; }
    // True when everything kept move by move (the line keys and patterns, the threats and
    // their sets and counts, the sums, the lines, the near counts, the box and the key)
    // equals what a board set up afresh from the same squares holds. It costs a whole
    // setup. Debug builds assert it after every LaterChangeChecked-th move or take-back of
    // a board (more often slows the searches of the tests that play on a clock).
    bool MatchesFresh() const;
    // The same, without a setup, for the squares a move or take-back on sq changes: on each
    // line through sq within the patterns' reach, every empty square's pattern along the
    // line as its key names it, its threat from its four patterns and the one threat set
    // that holds it, and no set holding a taken square. Debug builds assert it after every
    // move and take-back while an EveryChangeChecked lives (the board's own tests make one;
    // in the searches of the others it would take several times as long as the search).
    bool MatchesAround(int sq) const;
    // While one lives, debug builds assert MatchesAround after every change of every board.
    class EveryChangeChecked {
    public:
        EveryChangeChecked() { checkEveryChange_.store(true, std::memory_order_relaxed); }
        ~EveryChangeChecked() { checkEveryChange_.store(false, std::memory_order_relaxed); }
        EveryChangeChecked(const EveryChangeChecked&) = delete;
        EveryChangeChecked& operator=(const EveryChangeChecked&) = delete;
    };

    bool HasWinningSquare(Side side) const { return ThreatCount(side, SquareThreat::Five) > 0; }
    bool HasLine(Side side) const { return lines_[SideIndex(side)] > 0; }
    // The empty squares where the side wins at once, at most `max` of them.
    int WinningSquares(Side side, int* out, int max) const;
    // The bounding box of the stones played or set up, widened by `margin` and clipped:
    //     const auto [x0, y0, x1, y1] = board.Box(2);
    struct Area {
        int x0, y0, x1, y1; // corners, both included
    };
    Area Box(int margin) const;
    // Calls f(sq) for each empty square of Box(margin), row by row; when f answers a bool,
    // true stops the walk, and the answer is whether it stopped.
    template <typename F> bool ForEachEmpty(int margin, F&& f) const {
        const auto [x0, y0, x1, y1] = Box(margin);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const int sq = SquareIndex(x, y, size_);
                if (!IsEmpty(sq)) {
                    continue;
                }
                if (detail::VisitStops(f, sq)) {
                    return true;
                }
            }
        }
        return false;
    }

    // The pattern a stone of the side on the empty square sq makes along direction d
    // (LineStep's: 0 across, 1 down, 2 and 3 the diagonals), and over all four.
    LinePattern Pattern(Side side, int d, int sq) const {
        return patterns_[Slot(SideIndex(side), sq) * 4 + static_cast<std::size_t>(d)];
    }
    SquareThreat ThreatAt(Side side, int sq) const {
        return squareThreat_[Slot(SideIndex(side), sq)];
    }
    // The side's four patterns at the empty square sq as one detail::CombinationIndex
    // (line_patterns.h), the index of the tables worked out per combination.
    int Combination(Side side, int sq) const { return combos_[Slot(SideIndex(side), sq)]; }
    // The empty squares where the side would make exactly the threat t (not None) ...
    const SquareSet& SquaresWith(Side side, SquareThreat t) const {
        return byThreat_[SideIndex(side)][static_cast<int>(t)];
    }
    // ... and at least the threat given: the threat squares without a walk over the board.
    SquareSet ThreatSquares(Side side, SquareThreat atLeast) const {
        SquareSet all;
        for (int t = std::max(1, static_cast<int>(atLeast)); t < SquareThreatCount; ++t) {
            all |= byThreat_[SideIndex(side)][t];
        }
        return all;
    }
    // How many empty squares give the side exactly the threat t, and whether any gives at
    // least `atLeast`.
    int ThreatCount(Side side, SquareThreat t) const {
        return totals_.threatCount[SideIndex(side)][static_cast<int>(t)];
    }
    bool HasThreat(Side side, SquareThreat atLeast) const {
        for (int t = static_cast<int>(atLeast); t < SquareThreatCount; ++t) {
            if (totals_.threatCount[SideIndex(side)][t] > 0) {
                return true;
            }
        }
        return false;
    }
    // The sum over empty squares of what the side's stone there would be worth, to the side
    // to move or to the side waiting (pattern_table.h).
    long long PatternSum(Side side, Turn turn) const {
        return totals_.patternSum[SideIndex(side)][static_cast<int>(turn)];
    }

private:
    // The counts and sums over the empty squares, per side.
    struct Totals {
        int threatCount[2][SquareThreatCount]{};
        long long patternSum[2][2]{}; // side, Turn
    };
    struct Played {
        int sq;
        bool line; // the stone made a line
        int box[4];
        std::size_t changes; // the length of the change log before the stone
        Totals totals;       // before the stone
    };
    // A pattern that a stone changed, and its square's combination and threat before the
    // change: taking the stone back restores them instead of classifying the lines again.
    struct Change {
        std::uint32_t index; // into patterns_: the slot times 4 plus the direction
        LinePattern pattern;
        SquareThreat threat;
        std::uint16_t combo;
    };

    // What the board keeps per side and square lies at the square's slot, the two sides'
    // side by side (the patterns and keys at 4 times the slot plus the direction): a move
    // reads and writes both sides' of each square it changes.
    static std::size_t Slot(int s, int sq) { return static_cast<std::size_t>(sq) * 2 + s; }
    // The patterns one stone can change: both sides' on four lines, reach squares either way.
    static std::size_t MaxChanges(int reach) { return static_cast<std::size_t>(2 * 4 * 2 * reach); }

    // Setup with the classification given (the one of the same length and rule), or, with
    // none, the process's.
    bool Setup(const Position& position, std::shared_ptr<LinePatterns> classes);
    // The side has a finished line through the stones set up.
    bool LineInSetup(Side side) const;
    // Calls f(t, d, weight) for each square t on a line through sq within reach of it along
    // direction d, weight being sq's digit weight in t's key of that direction.
    template <typename F> void ForEachInReach(int sq, F f) const;
    // The keys of the lines around a stone played, reclassifying the empty squares whose
    // keys changed and logging what it changes; and the keys around a stone taken back.
    void AddStoneKeys(int sq, Side side);
    void RemoveStoneKeys(int sq, Side side);
    void Refresh(Side side, int sq);
    // After the key at patterns_[index] changed to one of another pattern: the pattern
    // there and what follows (the combination, the threat, the sums), logged.
    void Reclassify(std::size_t index, LinePattern after);
    void Contribute(Side side, int sq, int sign);
    void CountNear(int sq, int sign);
    // Writes the threat at the slot of an empty square, keeping byThreat_.
    void SetThreat(std::size_t slot, SquareThreat t);
    // Takes the square out of every threat set, or puts it back by its threats.
    void ListThreats(int sq, bool listed);

    static inline std::atomic<bool> checkEveryChange_{false};
#ifndef NDEBUG
    static constexpr std::uint64_t LaterChangeChecked = 1009;
    std::uint64_t changesChecked_ = 0;
    // Counts the move or take-back on sq: MatchesAround(sq), and MatchesFresh() when this
    // one is checked in full.
    bool CheckedMatchesFresh(int sq);
#endif

    int size_ = 0;
    int length_ = 5;
    int squares_ = 0;
    bool exact_ = false;
    int renjuSide_ = 0;
    int setupStones_ = 0;
    std::vector<std::uint8_t> cells_;
    std::vector<int> near_;
    std::vector<Played> moves_;
    // The change log: its first changeCount_ entries. A stone makes at most
    // MaxChanges(reach_) changes, and Play makes room for them first, so that Reclassify
    // writes without a check.
    std::vector<Change> changes_;
    std::size_t changeCount_ = 0;
    int lines_[2]{};
    int box_[4]{}; // x0, y0, x1, y1 of the stones; x0 > x1 while there are none
    std::uint64_t key_ = 0;

    std::shared_ptr<LinePatterns> classes_;
    int reach_ = 0;
    std::vector<std::uint64_t> digitWeight_; // 3 to the power of each digit
    // The digit weight of the square k steps away, at k + reach_ (0 at k = 0).
    std::vector<std::uint64_t> offsetWeight_;
    std::vector<std::uint64_t> lineKeys_;    // per slot and direction
    std::vector<LinePattern> patterns_;      // per slot and direction
    std::vector<std::uint16_t> combos_;      // per slot: its patterns' CombinationIndex
    std::vector<SquareThreat> squareThreat_; // per slot
    // The empty squares of each threat, per side (None is not kept).
    SquareSet byThreat_[2][SquareThreatCount];
    Totals totals_;
};

// The Zobrist key of a stone of the side on square sq (the same for every board).
std::uint64_t StoneKey(Side side, int sq);

} // namespace search
