#include "line_patterns.h"

#include <array>
#include <bit>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace search {

namespace {

// Keys of at most this many digits get a table of every key.
constexpr int DenseDigits = 12;
// Lines reaching farther are not tried two stones deep.
constexpr int TwoLevelReach = 6;
// Keys remembered per thread for long lines before the memory starts over.
constexpr std::size_t MemoryLimit = 1u << 20;

std::uint64_t Power3(int digits) {
    std::uint64_t p = 1;
    for (int i = 0; i < digits; ++i) {
        p *= 3;
    }
    return p;
}

// The line around the square, offsets -reach to reach, the square itself holding the
// side's stone. Counts winning squares, a five, and tries moves.
class Line {
public:
    Line(std::uint64_t key, int length, bool exact, int reach)
        : length_(length), exact_(exact), reach_(reach) {
        for (int offset = -reach; offset <= reach; ++offset) {
            if (offset == 0) {
                At(0) = LineOwn;
                continue;
            }
            At(offset) = static_cast<std::uint8_t>(key % 3);
            key /= 3;
        }
    }

    bool MakesLine() { return Five(); }

    // The pattern of the stone at the centre.
    LinePattern Classify() {
        if (Five()) {
            return LinePattern::Five;
        }
        const int wins = WinningSquares();
        if (wins >= 2) {
            return LinePattern::Flex4;
        }
        if (wins == 1) {
            return LinePattern::Block4;
        }
        const LinePattern three = BestThree();
        if (three != LinePattern::Dead) {
            return three;
        }
        if (reach_ > TwoLevelReach) {
            // Long lines: trying two more stones costs too much; a window nearly half full
            // stands for a two.
            for (int a = -(length_ - 1); a <= 0; ++a) {
                if (Alive(a) && Count(a) >= length_ - 3) {
                    return LinePattern::Block2;
                }
            }
            return InSomeWindow(0) ? LinePattern::Open : LinePattern::Dead;
        }
        // One more stone: what is the best three it can lead to?
        LinePattern best = LinePattern::Dead;
        for (int e = -(length_ - 1); e <= length_ - 1 && best != LinePattern::Flex2; ++e) {
            if (At(e) != LineEmpty || !InSomeWindow(e)) {
                continue;
            }
            At(e) = LineOwn;
            const LinePattern t = BestThree();
            At(e) = LineEmpty;
            if (t == LinePattern::Flex3) {
                best = LinePattern::Flex2;
            } else if (t == LinePattern::Block3) {
                best = LinePattern::Block2;
            }
        }
        if (best != LinePattern::Dead) {
            return best;
        }
        for (int a = -(length_ - 1); a <= 0; ++a) {
            if (Alive(a)) {
                return LinePattern::Open;
            }
        }
        return LinePattern::Dead;
    }

private:
    std::uint8_t& At(int offset) { return cells_[static_cast<std::size_t>(offset + reach_)]; }

    // The window of squares a to a + length - 1 can still become the side's line.
    bool Alive(int a) {
        for (int i = a; i < a + length_; ++i) {
            if (At(i) == LineBlocker) {
                return false;
            }
        }
        return !exact_ || (At(a - 1) != LineOwn && At(a + length_) != LineOwn);
    }
    int Count(int a) {
        int n = 0;
        for (int i = a; i < a + length_; ++i) {
            n += At(i) == LineOwn ? 1 : 0;
        }
        return n;
    }
    bool InSomeWindow(int e) {
        for (int a = std::max(-(length_ - 1), e - length_ + 1); a <= std::min(0, e); ++a) {
            if (Alive(a)) {
                return true;
            }
        }
        return false;
    }
    // The side's unbroken run through the centre wins. The line ends at Reach() either way:
    // a run that reaches it is longer than the winning length under the exact rule and at
    // least as long under the other, so the squares beyond cannot change the answer.
    bool Five() {
        int run = 1;
        for (int i = 1; i <= reach_ && At(i) == LineOwn; ++i) {
            ++run;
        }
        for (int i = -1; i >= -reach_ && At(i) == LineOwn; --i) {
            ++run;
        }
        return IsWinningRun(run, length_, exact_);
    }
    // Distinct empty squares that would complete a line through the centre.
    int WinningSquares() {
        std::uint64_t squares = 0;
        for (int a = -(length_ - 1); a <= 0; ++a) {
            if (Alive(a) && Count(a) == length_ - 1) {
                for (int i = a; i < a + length_; ++i) {
                    if (At(i) == LineEmpty) {
                        squares |= std::uint64_t{1} << (i + reach_);
                    }
                }
            }
        }
        return std::popcount(squares);
    }
    // Flex3 when one more stone makes two winning squares, Block3 when it makes one.
    LinePattern BestThree() {
        LinePattern best = LinePattern::Dead;
        for (int e = -(length_ - 1); e <= length_ - 1; ++e) {
            if (At(e) != LineEmpty) {
                continue;
            }
            At(e) = LineOwn;
            const int wins = Five() ? 0 : WinningSquares();
            At(e) = LineEmpty;
            if (wins >= 2) {
                return LinePattern::Flex3;
            }
            if (wins == 1) {
                best = LinePattern::Block3;
            }
        }
        return best;
    }

    int length_;
    bool exact_;
    int reach_;
    std::array<std::uint8_t, 2 * 17 + 1> cells_{};
};

} // namespace

LinePatterns::LinePatterns(int length, Rule rule)
    : length_(length), exact_(rule == Rule::ExactLength),
      reach_(rule == Rule::ExactLength ? length : length - 1) {
    if (2 * reach_ <= DenseDigits) {
        const std::uint64_t keys = Power3(2 * reach_);
        dense_ = std::make_unique<std::atomic<std::uint8_t>[]>(keys);
        for (std::uint64_t k = 0; k < keys; ++k) {
            dense_[k].store(0, std::memory_order_relaxed);
        }
    }
}

std::shared_ptr<LinePatterns> LinePatterns::For(int length, Rule rule) {
    static std::mutex lock;
    static std::map<std::pair<int, Rule>, std::shared_ptr<LinePatterns>> shared;
    const std::scoped_lock hold(lock);
    auto& p = shared[{length, rule}];
    if (!p) {
        p = std::make_shared<LinePatterns>(length, rule);
    }
    return p;
}

LinePattern LinePatterns::Classify(std::uint64_t key) const {
    return Line(key, length_, exact_, reach_).Classify();
}

bool LinePatterns::MakesLine(std::uint64_t key) const {
    return Line(key, length_, exact_, reach_).MakesLine();
}

LinePattern LinePatterns::FirstSight(std::uint64_t key) {
    if (dense_) {
        // Two threads may classify the same key at once; both store the same value.
        const LinePattern p = Classify(key);
        dense_[key].store(static_cast<std::uint8_t>(static_cast<int>(p) + 1),
                          std::memory_order_relaxed);
        return p;
    }
    // Long lines: one memory per thread for every length and rule, so that the searches
    // of a game on one thread share it. The key's digits take at most 51 bits.
    thread_local std::unordered_map<std::uint64_t, LinePattern> known;
    const std::uint64_t tagged = key | (static_cast<std::uint64_t>(length_) << 56) |
                                 (static_cast<std::uint64_t>(exact_ ? 1 : 0) << 62);
    const auto found = known.find(tagged);
    if (found != known.end()) {
        return found->second;
    }
    if (known.size() > MemoryLimit) {
        known.clear();
    }
    const LinePattern p = Classify(key);
    known.emplace(tagged, p);
    return p;
}

} // namespace search
