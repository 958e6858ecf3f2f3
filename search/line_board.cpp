/*
 * Keeps what a stone of either side would make on the empty squares in step with the game, without
 * classifying the whole board again. Setup writes the line around a square in each direction as a
 * base-3 key, one per side, and derives patterns, combinations, threats, sets and sums from the
 * keys. Play adds the stone's digits to the keys that see it and logs the patterns that change;
 * Undo subtracts the digits and unwinds the log, so the two must nest like a stack. Taken squares
 * keep their old patterns but stay out of the sets and sums. Two checks compare this state with
 * recomputed values in debug builds.
 */
#include "line_board.h"

#include "pattern_table.h"
#include "split_mix.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace search {

namespace {

// A square's digit in the key of the line around another, from the side's view.
LineCell CellFor(std::uint8_t cell, Side side) {
    if (cell == Empty) {
        return LineEmpty;
    }
    // The opponent's stones and blocked squares give the same digit, since both stop a line of
    // this side equally.
    return cell == side ? LineOwn : LineBlocker;
}

// SquareWorths with both turns' worths of a combination side by side, so that a change of
// a square's combination reads one place for both sums.
constexpr auto PairedWorths = [] {
    // The inner index follows the turn index of SquareWorths, and Contribute and Reclassify carry
    // it on into patternSum, which PatternSum reads by Turn. The order of the pair must therefore
    // match the enum.
    std::array<std::array<int, 2>, detail::CombinationCount> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = {SquareWorths[0][i], SquareWorths[1][i]};
    }
    return table;
}();

} // namespace

// The table is filled on the first call; C++ initializes a function-local static once even when
// several threads arrive together. The fixed starting state gives the same keys in every run, and
// each side's block is sized for the largest board, so sq indexes it directly on smaller ones.
std::uint64_t StoneKey(Side side, int sq) {
    static const auto keys = [] {
        std::array<std::uint64_t, 2 * MaxBoardSize * MaxBoardSize> k{};
        std::uint64_t state = 0x5eed5eed12345678ULL;
        for (auto& v : k) {
            v = SplitMix64(state);
        }
        return k;
    }();
    return keys[static_cast<std::size_t>(SideIndex(side) * MaxBoardSize * MaxBoardSize + sq)];
}

bool LineBoard::Setup(const Position& position) {
    return Setup(position, nullptr);
}

// The board is reset before the checks and nothing is stored until they pass, so a rejected
// position leaves the default state. MatchesFresh passes its own classes here, so that both boards
// classify alike.
bool LineBoard::Setup(const Position& position, std::shared_ptr<LinePatterns> classes) {
    *this = LineBoard{};
    const int n = position.size;
    if (n < MinBoardSize || n > MaxBoardSize || !IsValidWinLength(position.winLength) ||
        position.cells.size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) {
        return false;
    }
    for (const std::uint8_t c : position.cells) {
        if (c > Blocked) {
            return false;
        }
    }
    size_ = n;
    length_ = position.winLength;
    squares_ = n * n;
    exact_ = position.rule == Rule::ExactLength;
    // The renju side survives only with length five and the rule that longer lines count. In other
    // games it is stored as 0, so callers need test nothing but RenjuSide().
    const bool renju =
        !exact_ && length_ == 5 && (position.renjuSide == Crosses || position.renjuSide == Noughts);
    renjuSide_ = renju ? position.renjuSide : 0;
    cells_ = position.cells;
    near_.assign(static_cast<std::size_t>(squares_), 0);
    // The box starts inside out, so that the first stone sets all four edges through min and max:
    // on a board of 15, a stone at x = 7 gives min(15, 7) = 7 and max(-1, 7) = 7.
    box_[0] = box_[1] = n;
    box_[2] = box_[3] = -1;
    for (int sq = 0; sq < squares_; ++sq) {
        const std::uint8_t c = cells_[static_cast<std::size_t>(sq)];
        if (c != Crosses && c != Noughts) {
            continue;
        }
        ++setupStones_;
        key_ ^= StoneKey(static_cast<Side>(c), sq);
        const int x = sq % n;
        const int y = sq / n;
        box_[0] = std::min(box_[0], x);
        box_[1] = std::min(box_[1], y);
        box_[2] = std::max(box_[2], x);
        box_[3] = std::max(box_[3], y);
        CountNear(sq, +1);
    }
    // After setup this is a flag of 0 or 1, whatever the number of lines found; Play then counts
    // further lines on top and Undo takes them off again.
    for (const Side side : BothSides) {
        lines_[SideIndex(side)] = LineInSetup(side) ? 1 : 0;
    }

    classes_ = classes ? std::move(classes) : LinePatterns::For(length_, position.rule);
    reach_ = classes_->Reach();
    // A key has one base-3 digit for each of the 2 * reach neighbours. With a reach of 4 that is
    // eight digits, weighing 1, 3, 9 up to 2187, and keys stay below 6561.
    digitWeight_.assign(static_cast<std::size_t>(2 * reach_), 1);
    for (std::size_t i = 1; i < digitWeight_.size(); ++i) {
        digitWeight_[i] = digitWeight_[i - 1] * 3;
    }
    // The classes decide which digit belongs to which offset, so the weights are looked up through
    // Digit instead of assuming an order. The middle entry stays 0 because the square itself is no
    // part of its key.
    offsetWeight_.assign(static_cast<std::size_t>(2 * reach_ + 1), 0);
    for (int k = -reach_; k <= reach_; ++k) {
        if (k != 0) {
            offsetWeight_[static_cast<std::size_t>(k + reach_)] =
                digitWeight_[static_cast<std::size_t>(classes_->Digit(k))];
        }
    }
    // Squares already taken at setup keep these starting values for good: their stones are not in
    // moves_, so Undo never empties them.
    lineKeys_.assign(static_cast<std::size_t>(2 * squares_ * 4), 0);
    patterns_.assign(lineKeys_.size(), LinePattern::Dead);
    combos_.assign(static_cast<std::size_t>(2 * squares_), 0);
    squareThreat_.assign(static_cast<std::size_t>(2 * squares_), SquareThreat::None);
    for (int sq = 0; sq < squares_; ++sq) {
        const int x = sq % n;
        const int y = sq / n;
        for (int d = 0; d < 4; ++d) {
            for (int k = -reach_; k <= reach_; ++k) {
                if (k == 0) {
                    continue;
                }
                const int cx = x + LineStep[d][0] * k;
                const int cy = y + LineStep[d][1] * k;
                // Beyond the edge a line reads as blocked, for both sides. These digits are set
                // here once and never change, as ForEachInReach stays on the board.
                const std::uint8_t cell =
                    IsInside(cx, cy, n) ? cells_[static_cast<std::size_t>(SquareIndex(cx, cy, n))]
                                        : std::uint8_t{Blocked};
                const std::uint64_t weight =
                    digitWeight_[static_cast<std::size_t>(classes_->Digit(k))];
                for (const Side side : BothSides) {
                    lineKeys_[Slot(SideIndex(side), sq) * 4 + static_cast<std::size_t>(d)] +=
                        CellFor(cell, side) * weight;
                }
            }
        }
        // All four keys of the square must be complete before it is classified, and Contribute
        // reads the combination and threat that Refresh has just written.
        if (cells_[static_cast<std::size_t>(sq)] == Empty) {
            for (const Side side : BothSides) {
                Refresh(side, sq);
                Contribute(side, sq, +1);
            }
        }
    }
    return true;
}

bool LineBoard::LineInSetup(Side side) const {
    const auto owns = [&](int x, int y) {
        return IsInside(x, y, size_) && Cell(SquareIndex(x, y, size_)) == side;
    };
    for (const auto& d : LineStep) {
        for (int y = 0; y < size_; ++y) {
            for (int x = 0; x < size_; ++x) {
                // Runs are counted from their first stone only.
                if (!owns(x, y) || owns(x - d[0], y - d[1])) {
                    continue;
                }
                // Starting at the first stone passes the whole length to IsWinningRun. Six stones
                // counted from their second would come out as five, which matters when the length
                // must be exact.
                int run = 0;
                for (int cx = x, cy = y; owns(cx, cy); cx += d[0], cy += d[1]) {
                    ++run;
                }
                if (IsWinningRun(run, length_, exact_)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Classifies all four directions from the keys, whatever was stored before. The totals are left
// alone, so the caller has to add the square with Contribute.
void LineBoard::Refresh(Side side, int sq) {
    const std::size_t slot = Slot(SideIndex(side), sq);
    LinePattern four[4];
    for (std::size_t d = 0; d < 4; ++d) {
        patterns_[slot * 4 + d] = classes_->Of(lineKeys_[slot * 4 + d]);
        four[d] = patterns_[slot * 4 + d];
    }
    combos_[slot] = static_cast<std::uint16_t>(detail::CombinationIndex(four));
    SetThreat(slot, CombineThreat(four));
}

void LineBoard::SetThreat(std::size_t slot, SquareThreat t) {
    SquareThreat& threat = squareThreat_[slot];
    if (threat == t) {
        return;
    }
    // A slot is sq * 2 plus the side index, so its low bit gives the side and the rest the square:
    // slot 225 is square 112 of side index 1.
    SquareSet* const sets = byThreat_[slot & 1];
    const int sq = static_cast<int>(slot >> 1);
    if (threat != SquareThreat::None) {
        sets[static_cast<int>(threat)].Erase(sq);
    }
    threat = t;
    if (t != SquareThreat::None) {
        sets[static_cast<int>(t)].Insert(sq);
    }
}

// The threat stored at the slot is not touched. That is what lets Undo put the square back into
// the right sets without classifying it.
void LineBoard::ListThreats(int sq, bool listed) {
    for (const Side side : BothSides) {
        const SquareThreat t = ThreatAt(side, sq);
        if (t == SquareThreat::None) {
            continue;
        }
        SquareSet& set = byThreat_[SideIndex(side)][static_cast<int>(t)];
        if (listed) {
            set.Insert(sq);
        } else {
            set.Erase(sq);
        }
    }
}

// Adds or removes one square's share of its side's totals. It reads the stored combination and
// threat, so removal is exact only while they are the ones that were added.
void LineBoard::Contribute(Side side, int sq, int sign) {
    const int s = SideIndex(side);
    const auto& worth = PairedWorths[static_cast<std::size_t>(Combination(side, sq))];
    for (int turn = 0; turn < 2; ++turn) {
        totals_.patternSum[s][turn] += sign * worth[static_cast<std::size_t>(turn)];
    }
    totals_.threatCount[s][static_cast<std::size_t>(ThreatAt(side, sq))] += sign;
}

inline void LineBoard::Reclassify(std::size_t index, LinePattern after) {
    // The index packs square, side and direction: 1027 is slot 256, direction 3, so square 128 of
    // side index 0.
    const std::size_t slot = index >> 2;
    LinePattern& pattern = patterns_[index];
    std::uint16_t& combo = combos_[slot];
    const SquareThreat was = squareThreat_[slot];
    assert(changeCount_ < changes_.size());
    // The entry must hold the values from before the change, so it is written ahead of the stores
    // below.
    changes_[changeCount_++] = {static_cast<std::uint32_t>(index), pattern, was, combo};
    const int before = combo;
    // The combination is a weighted sum of the four patterns, so one changed pattern moves it by
    // the difference times that direction's step: from pattern value 2 to 5 adds three steps. The
    // other three patterns need not be read.
    const int now = before + (static_cast<int>(after) - static_cast<int>(pattern)) *
                                 detail::CombinationSteps[index & 3];
    pattern = after;
    combo = static_cast<std::uint16_t>(now);
    const auto& worthNow = PairedWorths[static_cast<std::size_t>(now)];
    const auto& worthBefore = PairedWorths[static_cast<std::size_t>(before)];
    long long* const sums = totals_.patternSum[slot & 1];
    sums[0] += worthNow[0] - worthBefore[0];
    sums[1] += worthNow[1] - worthBefore[1];
    const SquareThreat threat = detail::Combinations[static_cast<std::size_t>(now)];
    // Many pattern changes leave the overall threat as it was, and then the sets and counts are
    // already right.
    if (threat != was) {
        SetThreat(slot, threat);
        int* const counts = totals_.threatCount[slot & 1];
        --counts[static_cast<int>(was)];
        ++counts[static_cast<int>(threat)];
    }
}

template <typename F> void LineBoard::ForEachInReach(int sq, F f) const {
    const int n = size_;
    const int reach = reach_;
    const int x = sq % n;
    const int y = sq / n;
    // Shifted to the middle entry, so that weights[k] is valid for negative k down to -reach.
    const std::uint64_t* const weights = offsetWeight_.data() + reach;
    for (int d = 0; d < 4; ++d) {
        // The squares that see sq k steps along direction d are sq - k * step; k is
        // limited so that they stay on the board.
        const int dx = LineStep[d][0];
        const int dy = LineStep[d][1];
        int lo = -reach;
        int hi = reach;
        // The seeing square has column x - k here, which must lie in 0 to n - 1. With n = 15, x =
        // 2 and a reach of 4, k runs from -4 to 2 and the columns from 6 down to 0.
        if (dx == 1) {
            lo = std::max(lo, x - n + 1);
            hi = std::min(hi, x);
        }
        if (dy == 1) {
            lo = std::max(lo, y - n + 1);
            hi = std::min(hi, y);
        } else if (dy == -1) {
            // On the rising diagonal the seeing square's row is y + k, so the limits are mirrored.
            lo = std::max(lo, -y);
            hi = std::min(hi, n - 1 - y);
        }
        const int step = dy * n + dx;
        for (int k = lo; k <= hi; ++k) {
            if (k != 0) {
                f(sq - k * step, d, weights[k]);
            }
        }
    }
}

void LineBoard::AddStoneKeys(int sq, Side side) {
    // Copied into the walk, so that its stores need not reload them. The stone is the
    // side's own digit in its keys and a blocker in the other's.
    const std::size_t ownAt = static_cast<std::size_t>(4 * SideIndex(side));
    // The two sides' keys for one square and direction lie four entries apart, so the offsets are
    // 0 and 4 in one order or the other.
    const std::size_t otherAt = 4 - ownAt;
    std::uint64_t* const keys = lineKeys_.data();
    const LinePattern* const patterns = patterns_.data();
    const std::uint8_t* const cells = cells_.data();
    LinePatterns* const classes = classes_.get();
    ForEachInReach(sq, [=, this](int t, int d, std::uint64_t weight) {
        const std::size_t first = Slot(0, t) * 4 + static_cast<std::size_t>(d);
        // Adding without first removing the empty digit relies on LineEmpty being zero and on sq
        // having been empty; a second stone there would carry into the neighbouring digit.
        keys[first + ownAt] += LineOwn * weight;
        keys[first + otherAt] += LineBlocker * weight;
        // A taken square's keys must stay current for the day it is emptied, but its patterns are
        // frozen at their values from when its stone came, which Undo relies on.
        if (cells[t] != Empty) {
            return;
        }
        // Most keys change to one of the same pattern: only the others are reclassified
        // and logged.
        for (std::size_t index = first; index <= first + 4; index += 4) {
            const LinePattern after = classes->Of(keys[index]);
            if (after != patterns[index]) {
                Reclassify(index, after);
            }
        }
    });
}

// Only the keys are reversed here. The patterns are left to the log in Undo, which is cheaper than
// classifying them again.
void LineBoard::RemoveStoneKeys(int sq, Side side) {
    const std::size_t ownAt = static_cast<std::size_t>(4 * SideIndex(side));
    const std::size_t otherAt = 4 - ownAt;
    std::uint64_t* const keys = lineKeys_.data();
    ForEachInReach(sq, [=](int t, int d, std::uint64_t weight) {
        const std::size_t first = Slot(0, t) * 4 + static_cast<std::size_t>(d);
        keys[first + ownAt] -= LineOwn * weight;
        keys[first + otherAt] -= LineBlocker * weight;
    });
}

// Adds sign to the five by five block around sq, clipped to the board and including sq itself. A
// corner stone touches just nine squares.
void LineBoard::CountNear(int sq, int sign) {
    const int n = size_;
    const int x = sq % n;
    const int y = sq / n;
    const int x0 = std::max(0, x - 2);
    const int x1 = std::min(n - 1, x + 2);
    const int y0 = std::max(0, y - 2);
    const int y1 = std::min(n - 1, y + 2);
    int* const rows = near_.data() + x0;
    if (x1 - x0 == 4) {
        // Away from the side edges each row is five squares: a loop of known length, which
        // the compiler unrolls.
        for (int ny = y0; ny <= y1; ++ny) {
            int* const row = rows + static_cast<std::ptrdiff_t>(ny) * n;
            for (int i = 0; i < 5; ++i) {
                row[i] += sign;
            }
        }
        return;
    }
    for (int ny = y0; ny <= y1; ++ny) {
        int* const row = rows + static_cast<std::ptrdiff_t>(ny) * n;
        for (int i = 0; i <= x1 - x0; ++i) {
            row[i] += sign;
        }
    }
}

// The square must be empty. Its totals and threats are those of an empty square until the lines
// below take them out.
void LineBoard::Play(int sq, Side side) {
    // Taken before anything changes: Undo restores the box and totals from this copy. The square's
    // threat already tells whether the stone completes a line, so no run is counted.
    Played p{sq,
             ThreatAt(side, sq) == SquareThreat::Five,
             {box_[0], box_[1], box_[2], box_[3]},
             changeCount_,
             totals_};
    moves_.push_back(p);
    lines_[SideIndex(side)] += p.line ? 1 : 0;
    // The square stops being empty, so what either side could have made there leaves the sums and
    // counts, and then the sets.
    Contribute(Crosses, sq, -1);
    Contribute(Noughts, sq, -1);
    ListThreats(sq, false);
    cells_[static_cast<std::size_t>(sq)] = static_cast<std::uint8_t>(side);
    // The room has to be there before the walk starts. With a reach of 4 a stone needs at most 64
    // entries, and the first growth gives 4096; after that the log at least doubles, so growth is
    // rare.
    if (changes_.size() < changeCount_ + MaxChanges(reach_)) {
        changes_.resize(std::max<std::size_t>(4096, 2 * (changeCount_ + MaxChanges(reach_))));
    }
    AddStoneKeys(sq, side);
    CountNear(sq, +1);
    // XOR undoes itself, so Undo applies the same key again. The key covers stones alone, neither
    // the side to move nor the blocked squares.
    key_ ^= StoneKey(side, sq);
    const int x = sq % size_;
    const int y = sq / size_;
    box_[0] = std::min(box_[0], x);
    box_[1] = std::min(box_[1], y);
    box_[2] = std::max(box_[2], x);
    box_[3] = std::max(box_[3], y);
    assert(CheckedMatchesFresh(sq));
}

// Needs a stone placed by Play, since moves_ does not hold the setup stones. The side is read from
// the cell, so this has to happen before the cell is emptied.
void LineBoard::Undo() {
    const Played p = moves_.back();
    moves_.pop_back();
    const Side side = static_cast<Side>(cells_[static_cast<std::size_t>(p.sq)]);
    lines_[SideIndex(side)] -= p.line ? 1 : 0;
    RemoveStoneKeys(p.sq, side);
    CountNear(p.sq, -1);
    key_ ^= StoneKey(side, p.sq);
    cells_[static_cast<std::size_t>(p.sq)] = Empty;
    // Newest first, so that each entry ends with its value from before the stone. The
    // square's own patterns did not change while it held the stone: the later stones,
    // which changed its keys, have all been taken back.
    while (changeCount_ > p.changes) {
        const Change& c = changes_[--changeCount_];
        patterns_[c.index] = c.pattern;
        combos_[c.index >> 2] = c.combo;
        // SetThreat moves the square between the sets as well, so these follow the log without a
        // record of their own.
        SetThreat(c.index >> 2, c.threat);
    }
    ListThreats(p.sq, true);
    // The copy replaces the totals whole, which is why unwinding the log above leaves the sums and
    // counts alone.
    totals_ = p.totals;
    // A box can grow from one stone but not shrink without looking at all the others, hence the
    // saved edges.
    std::copy(p.box, p.box + 4, box_);
    assert(CheckedMatchesFresh(p.sq));
}

#ifndef NDEBUG
// Runs inside an assert and answers true when no check is due. The count goes up on every call, so
// the full comparison falls on changes 1009, 2018 and so on, whether or not the local check is
// switched on.
bool LineBoard::CheckedMatchesFresh(int sq) {
    ++changesChecked_;
    return (!checkEveryChange_.load(std::memory_order_relaxed) || MatchesAround(sq)) &&
           (changesChecked_ % LaterChangeChecked != 0 || MatchesFresh());
}
#endif

// Takes the stored keys as given and tests what is derived from them; whether the keys match the
// cells is left to MatchesFresh. Offset 0 is included, so sq itself is tested too.
bool LineBoard::MatchesAround(int sq) const {
    const int n = size_;
    const int x = sq % n;
    const int y = sq / n;
    for (int d = 0; d < 4; ++d) {
        for (int k = -reach_; k <= reach_; ++k) {
            const int tx = x + LineStep[d][0] * k;
            const int ty = y + LineStep[d][1] * k;
            if (!IsInside(tx, ty, n)) {
                continue;
            }
            const int t = SquareIndex(tx, ty, n);
            for (const Side side : BothSides) {
                const int s = SideIndex(side);
                const std::uint64_t key = lineKeys_[Slot(s, t) * 4 + static_cast<std::size_t>(d)];
                // An empty square's pattern, its combination and threat from its four and
                // the one set that holds it; a taken square in no set.
                const bool empty = IsEmpty(t);
                if (empty && Pattern(side, d, t) != classes_->Of(key)) {
                    return false;
                }
                const LinePattern four[4] = {Pattern(side, 0, t), Pattern(side, 1, t),
                                             Pattern(side, 2, t), Pattern(side, 3, t)};
                const SquareThreat threat = ThreatAt(side, t);
                if (empty && (threat != CombineThreat(four) ||
                              Combination(side, t) != detail::CombinationIndex(four))) {
                    return false;
                }
                // Starts at 1 because None has no set. A taken square must be missing from all of
                // them, though its stored threat may still name one.
                for (int listed = 1; listed < SquareThreatCount; ++listed) {
                    if (byThreat_[s][listed].Contains(t) !=
                        (empty && static_cast<int>(threat) == listed)) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

bool LineBoard::MatchesFresh() const {
    Position position;
    position.size = size_;
    position.winLength = length_;
    position.rule = exact_ ? Rule::ExactLength : Rule::LengthOrMore;
    position.renjuSide = renjuSide_;
    position.cells = cells_;
    LineBoard fresh;
    // Keys are compared for taken squares too, as they are kept current there. A board that was
    // never set up has size 0, fails Setup and so does not match.
    if (!fresh.Setup(position, classes_) || fresh.lineKeys_ != lineKeys_ || fresh.near_ != near_ ||
        fresh.key_ != key_ || !std::equal(box_, box_ + 4, fresh.box_)) {
        return false;
    }
    for (const Side side : BothSides) {
        const int s = SideIndex(side);
        // Compared as yes or no, not by count: the fresh board sees all stones as set up and holds
        // at most 1, while several stones played may each have made a line.
        if (HasLine(side) != fresh.HasLine(side) ||
            !std::equal(totals_.threatCount[s], totals_.threatCount[s] + SquareThreatCount,
                        fresh.totals_.threatCount[s]) ||
            !std::equal(totals_.patternSum[s], totals_.patternSum[s] + 2,
                        fresh.totals_.patternSum[s])) {
            return false;
        }
        // An occupied square keeps the patterns it had when its stone came, for the
        // take-back: only the empty squares' are compared.
        for (int sq = 0; sq < squares_; ++sq) {
            // This comes before the test for empty squares on purpose, so that a taken square left
            // behind in a set is caught.
            for (int t = 1; t < SquareThreatCount; ++t) {
                if (byThreat_[s][t].Contains(sq) != fresh.byThreat_[s][t].Contains(sq)) {
                    return false;
                }
            }
            if (!IsEmpty(sq)) {
                continue;
            }
            for (int d = 0; d < 4; ++d) {
                if (Pattern(side, d, sq) != fresh.Pattern(side, d, sq)) {
                    return false;
                }
            }
            if (ThreatAt(side, sq) != fresh.ThreatAt(side, sq) ||
                Combination(side, sq) != fresh.Combination(side, sq)) {
                return false;
            }
        }
    }
    return true;
}

// The squares come out in increasing order, so with max = 2 and three winning squares the two
// lowest are returned. The test follows the store, so max must be at least 1 and out must have
// room for max entries.
int LineBoard::WinningSquares(Side side, int* out, int max) const {
    if (!HasWinningSquare(side)) {
        return 0;
    }
    int found = 0;
    SquaresWith(side, SquareThreat::Five).ForEach([&](int sq) {
        out[found++] = sq;
        return found >= max;
    });
    return found;
}

LineBoard::Area LineBoard::Box(int margin) const {
    // With no stones the box is still inside out, and the whole board is returned so that a walk
    // over it has squares to visit.
    if (box_[0] > box_[2]) {
        return Area{0, 0, size_ - 1, size_ - 1};
    }
    // On a board of 15, a lone stone at (1, 7) with margin 2 gives columns 0 to 3 and rows 5 to 9.
    return Area{std::max(0, box_[0] - margin), std::max(0, box_[1] - margin),
                std::min(size_ - 1, box_[2] + margin), std::min(size_ - 1, box_[3] + margin)};
}

} // namespace search
