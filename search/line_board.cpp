#include "line_board.h"

#include "pattern_table.h"
#include "split_mix.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace search {

namespace {

// A square's digit in the key of the line around another, from side index s's view.
LineCell CellFor(std::uint8_t cell, int s) {
    if (cell == Empty) {
        return LineEmpty;
    }
    return cell == s + 1 ? LineOwn : LineBlocker;
}

} // namespace

std::uint64_t StoneKey(int s, int sq) {
    static const auto keys = [] {
        std::array<std::uint64_t, 2 * MaxBoardSize * MaxBoardSize> k{};
        std::uint64_t state = 0x5eed5eed12345678ULL;
        for (auto& v : k) {
            v = SplitMix64(state);
        }
        return k;
    }();
    return keys[static_cast<std::size_t>(s * MaxBoardSize * MaxBoardSize + sq)];
}

bool LineBoard::Setup(const Position& position) {
    return Setup(position, nullptr);
}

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
    const bool renju =
        !exact_ && length_ == 5 && (position.renjuSide == Crosses || position.renjuSide == Noughts);
    renjuSide_ = renju ? position.renjuSide : 0;
    cells_ = position.cells;
    changes_.reserve(4096);
    near_.assign(static_cast<std::size_t>(squares_), 0);
    box_[0] = box_[1] = n;
    box_[2] = box_[3] = -1;
    for (int sq = 0; sq < squares_; ++sq) {
        const std::uint8_t c = cells_[static_cast<std::size_t>(sq)];
        if (c != Crosses && c != Noughts) {
            continue;
        }
        ++setupStones_;
        key_ ^= StoneKey(c - 1, sq);
        const int x = sq % n;
        const int y = sq / n;
        box_[0] = std::min(box_[0], x);
        box_[1] = std::min(box_[1], y);
        box_[2] = std::max(box_[2], x);
        box_[3] = std::max(box_[3], y);
        CountNear(sq, +1);
    }
    for (int s = 0; s < 2; ++s) {
        lines_[s] = LineInSetup(s) ? 1 : 0;
    }

    classes_ = classes ? std::move(classes) : LinePatterns::For(length_, position.rule);
    reach_ = classes_->Reach();
    digitWeight_.assign(static_cast<std::size_t>(2 * reach_), 1);
    for (std::size_t i = 1; i < digitWeight_.size(); ++i) {
        digitWeight_[i] = digitWeight_[i - 1] * 3;
    }
    lineKeys_.assign(static_cast<std::size_t>(2 * squares_ * 4), 0);
    patterns_.assign(lineKeys_.size(), LinePattern::Dead);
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
                const bool inside = cx >= 0 && cx < n && cy >= 0 && cy < n;
                const std::uint8_t cell =
                    inside ? cells_[static_cast<std::size_t>(cy * n + cx)] : std::uint8_t{Blocked};
                const std::uint64_t weight =
                    digitWeight_[static_cast<std::size_t>(classes_->Digit(k))];
                for (int s = 0; s < 2; ++s) {
                    lineKeys_[static_cast<std::size_t>((s * squares_ + sq) * 4 + d)] +=
                        CellFor(cell, s) * weight;
                }
            }
        }
        if (cells_[static_cast<std::size_t>(sq)] == Empty) {
            for (int s = 0; s < 2; ++s) {
                Refresh(s, sq);
                Contribute(s, sq, +1);
            }
        }
    }
    return true;
}

bool LineBoard::LineInSetup(int s) const {
    const std::uint8_t own = static_cast<std::uint8_t>(s + 1);
    for (const auto& d : LineStep) {
        for (int y = 0; y < size_; ++y) {
            for (int x = 0; x < size_; ++x) {
                // Runs are counted from their first stone only.
                const int px = x - d[0];
                const int py = y - d[1];
                const bool starts =
                    px < 0 || px >= size_ || py < 0 || py >= size_ || Cell(py * size_ + px) != own;
                if (Cell(y * size_ + x) != own || !starts) {
                    continue;
                }
                int run = 0;
                for (int cx = x, cy = y;
                     cx >= 0 && cx < size_ && cy >= 0 && cy < size_ && Cell(cy * size_ + cx) == own;
                     cx += d[0], cy += d[1]) {
                    ++run;
                }
                if (exact_ ? run == length_ : run >= length_) {
                    return true;
                }
            }
        }
    }
    return false;
}

void LineBoard::Refresh(int s, int sq) {
    const std::size_t base = static_cast<std::size_t>((s * squares_ + sq) * 4);
    LinePattern four[4];
    for (std::size_t d = 0; d < 4; ++d) {
        patterns_[base + d] = classes_->Of(lineKeys_[base + d]);
        four[d] = patterns_[base + d];
    }
    SetThreat(s, sq, CombineThreat(four));
}

void LineBoard::SetThreat(int s, int sq, SquareThreat t) {
    SquareThreat& threat = squareThreat_[static_cast<std::size_t>(s * squares_ + sq)];
    if (threat == t) {
        return;
    }
    if (threat != SquareThreat::None) {
        byThreat_[s][static_cast<int>(threat)].Erase(sq);
    }
    threat = t;
    if (t != SquareThreat::None) {
        byThreat_[s][static_cast<int>(t)].Insert(sq);
    }
}

void LineBoard::ListThreats(int sq, bool listed) {
    for (int s = 0; s < 2; ++s) {
        const SquareThreat t = ThreatAt(s, sq);
        if (t == SquareThreat::None) {
            continue;
        }
        SquareSet& set = byThreat_[s][static_cast<int>(t)];
        if (listed) {
            set.Insert(sq);
        } else {
            set.Erase(sq);
        }
    }
}

void LineBoard::Contribute(int s, int sq, int sign) {
    const std::size_t base = static_cast<std::size_t>((s * squares_ + sq) * 4);
    const LinePattern four[4] = {patterns_[base], patterns_[base + 1], patterns_[base + 2],
                                 patterns_[base + 3]};
    const auto index = static_cast<std::size_t>(detail::CombinationIndex(four));
    for (int turn = 0; turn < 2; ++turn) {
        totals_.patternSum[s][turn] += sign * SquareWorths[static_cast<std::size_t>(turn)][index];
    }
    totals_.threatCount[s][static_cast<std::size_t>(ThreatAt(s, sq))] += sign;
}

void LineBoard::Reclassify(int s, int sq, int d) {
    const std::size_t base = static_cast<std::size_t>((s * squares_ + sq) * 4);
    const LinePattern before = patterns_[base + static_cast<std::size_t>(d)];
    const LinePattern after = classes_->Of(lineKeys_[base + static_cast<std::size_t>(d)]);
    if (after == before) {
        return;
    }
    const SquareThreat was = ThreatAt(s, sq);
    changes_.push_back(
        {static_cast<std::uint32_t>(base + static_cast<std::size_t>(d)), before, was});
    LinePattern four[4] = {patterns_[base], patterns_[base + 1], patterns_[base + 2],
                           patterns_[base + 3]};
    const auto was4 = static_cast<std::size_t>(detail::CombinationIndex(four));
    patterns_[base + static_cast<std::size_t>(d)] = after;
    four[d] = after;
    const auto now4 = static_cast<std::size_t>(detail::CombinationIndex(four));
    const SquareThreat threat = detail::Combinations[now4];
    for (int turn = 0; turn < 2; ++turn) {
        const auto& worth = SquareWorths[static_cast<std::size_t>(turn)];
        totals_.patternSum[s][turn] += worth[now4] - worth[was4];
    }
    if (threat != was) {
        SetThreat(s, sq, threat);
        --totals_.threatCount[s][static_cast<int>(was)];
        ++totals_.threatCount[s][static_cast<int>(threat)];
    }
}

void LineBoard::UpdateKeys(int sq, int side, int sign) {
    const int x = sq % size_;
    const int y = sq / size_;
    const int own = side - 1;
    const std::size_t sideStride = static_cast<std::size_t>(squares_) * 4;
    for (int d = 0; d < 4; ++d) {
        // The squares that see sq k steps along direction d are sq - k * step; k is
        // limited so that they stay on the board.
        const int dx = LineStep[d][0];
        const int dy = LineStep[d][1];
        int lo = -reach_;
        int hi = reach_;
        if (dx == 1) {
            lo = std::max(lo, x - size_ + 1);
            hi = std::min(hi, x);
        }
        if (dy == 1) {
            lo = std::max(lo, y - size_ + 1);
            hi = std::min(hi, y);
        } else if (dy == -1) {
            lo = std::max(lo, -y);
            hi = std::min(hi, size_ - 1 - y);
        }
        const int step = dy * size_ + dx;
        for (int k = lo; k <= hi; ++k) {
            if (k == 0) {
                continue;
            }
            const int t = sq - k * step;
            const std::uint64_t weight = digitWeight_[static_cast<std::size_t>(classes_->Digit(k))];
            const std::size_t at = static_cast<std::size_t>(t) * 4 + static_cast<std::size_t>(d);
            const bool empty = sign > 0 && cells_[static_cast<std::size_t>(t)] == Empty;
            for (int s = 0; s < 2; ++s) {
                std::uint64_t& key = lineKeys_[at + static_cast<std::size_t>(s) * sideStride];
                const std::uint64_t delta = (s == own ? LineOwn : LineBlocker) * weight;
                key = sign > 0 ? key + delta : key - delta;
                if (empty) {
                    Reclassify(s, t, d);
                }
            }
        }
    }
}

void LineBoard::CountNear(int sq, int sign) {
    const int x = sq % size_;
    const int y = sq / size_;
    for (int ny = std::max(0, y - 2); ny <= std::min(size_ - 1, y + 2); ++ny) {
        for (int nx = std::max(0, x - 2); nx <= std::min(size_ - 1, x + 2); ++nx) {
            near_[static_cast<std::size_t>(ny * size_ + nx)] += sign;
        }
    }
}

void LineBoard::Play(int sq, int side) {
    const int s = side - 1;
    Played p{sq,
             ThreatAt(s, sq) == SquareThreat::Five,
             {box_[0], box_[1], box_[2], box_[3]},
             changes_.size(),
             totals_};
    moves_.push_back(p);
    lines_[s] += p.line ? 1 : 0;
    Contribute(0, sq, -1);
    Contribute(1, sq, -1);
    ListThreats(sq, false);
    cells_[static_cast<std::size_t>(sq)] = static_cast<std::uint8_t>(side);
    UpdateKeys(sq, side, +1);
    CountNear(sq, +1);
    key_ ^= StoneKey(s, sq);
    const int x = sq % size_;
    const int y = sq / size_;
    box_[0] = std::min(box_[0], x);
    box_[1] = std::min(box_[1], y);
    box_[2] = std::max(box_[2], x);
    box_[3] = std::max(box_[3], y);
    assert(CheckedMatchesFresh());
}

void LineBoard::Undo() {
    const Played p = moves_.back();
    moves_.pop_back();
    const int side = cells_[static_cast<std::size_t>(p.sq)];
    const int s = side - 1;
    lines_[s] -= p.line ? 1 : 0;
    UpdateKeys(p.sq, side, -1);
    CountNear(p.sq, -1);
    key_ ^= StoneKey(s, p.sq);
    cells_[static_cast<std::size_t>(p.sq)] = Empty;
    // Newest first, so that each entry ends with its value from before the stone. The
    // square's own patterns did not change while it held the stone: the later stones,
    // which changed its keys, have all been taken back.
    while (changes_.size() > p.changes) {
        const Change& c = changes_.back();
        patterns_[c.index] = c.pattern;
        const int at = static_cast<int>(c.index / 4);
        SetThreat(at / squares_, at % squares_, c.threat);
        changes_.pop_back();
    }
    ListThreats(p.sq, true);
    totals_ = p.totals;
    std::copy(p.box, p.box + 4, box_);
    assert(CheckedMatchesFresh());
}

#ifndef NDEBUG
bool LineBoard::CheckedMatchesFresh() {
    ++changesChecked_;
    return changesChecked_ % LaterChangeChecked != 0 || MatchesFresh();
}
#endif

bool LineBoard::MatchesFresh() const {
    Position position;
    position.size = size_;
    position.winLength = length_;
    position.rule = exact_ ? Rule::ExactLength : Rule::LengthOrMore;
    position.renjuSide = renjuSide_;
    position.cells = cells_;
    LineBoard fresh;
    if (!fresh.Setup(position, classes_) || fresh.lineKeys_ != lineKeys_ || fresh.near_ != near_ ||
        fresh.key_ != key_ || !std::equal(box_, box_ + 4, fresh.box_)) {
        return false;
    }
    for (int s = 0; s < 2; ++s) {
        if (HasLine(s) != fresh.HasLine(s) ||
            !std::equal(totals_.threatCount[s], totals_.threatCount[s] + SquareThreatCount,
                        fresh.totals_.threatCount[s]) ||
            !std::equal(totals_.patternSum[s], totals_.patternSum[s] + 2,
                        fresh.totals_.patternSum[s])) {
            return false;
        }
        // An occupied square keeps the patterns it had when its stone came, for the
        // take-back: only the empty squares' are compared.
        for (int sq = 0; sq < squares_; ++sq) {
            for (int t = 1; t < SquareThreatCount; ++t) {
                if (byThreat_[s][t].Contains(sq) != fresh.byThreat_[s][t].Contains(sq)) {
                    return false;
                }
            }
            if (!IsEmpty(sq)) {
                continue;
            }
            for (int d = 0; d < 4; ++d) {
                if (Pattern(s, d, sq) != fresh.Pattern(s, d, sq)) {
                    return false;
                }
            }
            if (ThreatAt(s, sq) != fresh.ThreatAt(s, sq)) {
                return false;
            }
        }
    }
    return true;
}

int LineBoard::WinningSquares(int s, int* out, int max) const {
    if (!HasWinningSquare(s)) {
        return 0;
    }
    int found = 0;
    SquaresWith(s, SquareThreat::Five).ForEach([&](int sq) {
        out[found++] = sq;
        return found >= max;
    });
    return found;
}

LineBoard::Area LineBoard::Box(int margin) const {
    if (box_[0] > box_[2]) {
        return Area{0, 0, size_ - 1, size_ - 1};
    }
    return Area{std::max(0, box_[0] - margin), std::max(0, box_[1] - margin),
                std::min(size_ - 1, box_[2] + margin), std::min(size_ - 1, box_[3] + margin)};
}

} // namespace search
