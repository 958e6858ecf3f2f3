#pragma once

#include "search_types.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// What one more stone of a side on an empty square makes along one direction: a five, an
// open four (two winning squares), a four, an open three (one move from an open four), a
// three, and so on, for any winning length and either rule. The answer depends only on the
// squares within `Reach()` of it along the line, seen from the side: empty, its own stone,
// or a blocker (the other side's stone, a blocked square, the board's edge). Those squares
// are the digits of a base-3 key; each key is classified once, by trying the moves along
// the line, and remembered.
namespace search {

enum class LinePattern : std::uint8_t {
    Dead,   // no line of the winning length fits through the square for the side
    Open,   // a line fits, but the stone makes nothing yet
    Block2, // one move from a three
    Flex2,  // one move from an open three
    Block3, // one move from a four
    Flex3,  // one move from an open four
    Block4, // one winning square
    Flex4,  // two or more winning squares
    Five,   // a line of the winning length: a win
};
constexpr int LinePatternCount = 9;

// What a stone of a side on an empty square makes over its four directions, weakest first.
enum class SquareThreat : std::uint8_t {
    None,
    Three,       // an open three
    DoubleThree, // two open threes
    Four,        // a four
    FourThree,   // a four and an open three
    FlexFour,    // two winning squares at once: an open four or two fours
    Five,        // a line: a win
};
constexpr int SquareThreatCount = 7;

namespace detail {

constexpr SquareThreat Combine(const LinePattern (&patterns)[4]) {
    int fours = 0;
    int threes = 0;
    for (const LinePattern p : patterns) {
        if (p == LinePattern::Five) {
            return SquareThreat::Five;
        }
        if (p == LinePattern::Flex4) {
            fours += 2;
        } else if (p == LinePattern::Block4) {
            ++fours;
        } else if (p == LinePattern::Flex3) {
            ++threes;
        }
    }
    if (fours >= 2) {
        return SquareThreat::FlexFour;
    }
    if (fours == 1) {
        return threes > 0 ? SquareThreat::FourThree : SquareThreat::Four;
    }
    return threes >= 2   ? SquareThreat::DoubleThree
           : threes == 1 ? SquareThreat::Three
                         : SquareThreat::None;
}

constexpr int CombinationIndex(const LinePattern (&patterns)[4]) {
    int index = 0;
    for (const LinePattern p : patterns) {
        index = index * LinePatternCount + static_cast<int>(p);
    }
    return index;
}

// What one step of direction d's pattern adds to a CombinationIndex, at d.
inline constexpr auto CombinationSteps = [] {
    std::array<int, 4> steps{};
    for (int d = 3, step = 1; d >= 0; --d, step *= LinePatternCount) {
        steps[static_cast<std::size_t>(d)] = step;
    }
    return steps;
}();

constexpr int CombinationCount =
    LinePatternCount * LinePatternCount * LinePatternCount * LinePatternCount;

// The four patterns of a CombinationIndex.
constexpr void PatternsOf(int index, LinePattern (&four)[4]) {
    for (int d = 3; d >= 0; --d, index /= LinePatternCount) {
        four[d] = static_cast<LinePattern>(index % LinePatternCount);
    }
}

// Every combination of four patterns, worked out once: the board reads it on every change.
inline constexpr auto Combinations = [] {
    std::array<SquareThreat, CombinationCount> table{};
    for (int i = 0; i < CombinationCount; ++i) {
        LinePattern four[4];
        PatternsOf(i, four);
        table[static_cast<std::size_t>(i)] = Combine(four);
    }
    return table;
}();

} // namespace detail

inline SquareThreat CombineThreat(const LinePattern (&patterns)[4]) {
    return detail::Combinations[static_cast<std::size_t>(detail::CombinationIndex(patterns))];
}

// A square's shape: its four patterns as a set with repeats, the order of the directions
// left out, and Dead and Open taken as one level (on neither does the stone build a line).
// The evaluation gives each shape a worth of its own (pattern_table.h).
constexpr int ShapeLevels = LinePatternCount - 1;
constexpr int ShapeCount = 330; // the sets of four among the eight levels, repeats allowed

namespace detail {

constexpr int ShapeLevel(LinePattern p) {
    return p <= LinePattern::Open ? 0 : static_cast<int>(p) - 1;
}

// The number of the shape of levels a >= b >= c >= d, at the index whose digits in base
// ShapeLevels they are; the shapes are numbered in the order of those indices.
inline constexpr auto ShapeNumbers = [] {
    std::array<std::int16_t, ShapeLevels * ShapeLevels * ShapeLevels * ShapeLevels> numbers{};
    int next = 0;
    for (int a = 0; a < ShapeLevels; ++a) {
        for (int b = 0; b <= a; ++b) {
            for (int c = 0; c <= b; ++c) {
                for (int d = 0; d <= c; ++d) {
                    numbers[static_cast<std::size_t>(
                        ((a * ShapeLevels + b) * ShapeLevels + c) * ShapeLevels + d)] =
                        static_cast<std::int16_t>(next++);
                }
            }
        }
    }
    return numbers;
}();
static_assert(ShapeNumbers.back() == ShapeCount - 1, "ShapeCount counts the shapes");

} // namespace detail

// The shape of a square's four patterns, 0 to ShapeCount - 1; at 0 the stone builds no line.
constexpr int ShapeOf(const LinePattern (&patterns)[4]) {
    // Each level goes into its place among those before it, highest first (an insertion
    // sort: the tables built at compile time call this thousands of times).
    int levels[4];
    for (int d = 0; d < 4; ++d) {
        const int level = detail::ShapeLevel(patterns[d]);
        int at = d;
        for (; at > 0 && levels[at - 1] < level; --at) {
            levels[at] = levels[at - 1];
        }
        levels[at] = level;
    }
    int digits = 0;
    for (const int level : levels) {
        digits = digits * ShapeLevels + level;
    }
    return detail::ShapeNumbers[static_cast<std::size_t>(digits)];
}

// The digit of a square in a key.
enum LineCell : std::uint8_t { LineEmpty = 0, LineOwn = 1, LineBlocker = 2 };

class LinePatterns {
public:
    // The classification for a winning length and rule, shared by every search of the
    // process (thread-safe): a table of every key for short lines, a memory of the keys met
    // on each thread for long ones.
    static std::shared_ptr<LinePatterns> For(int length, Rule rule);

    LinePatterns(int length, Rule rule);

    // The squares on either side of the square that the pattern depends on.
    int Reach() const { return reach_; }
    // The digit position, 0 to 2 * Reach() - 1, of the square `offset` steps away (offset
    // -Reach() to Reach(), not 0).
    int Digit(int offset) const { return offset < 0 ? offset + reach_ : offset + reach_ - 1; }

    // Whether the stone makes a line of the winning length (Of(key) is Five), found
    // without classifying the rest: for keys the board may never hold.
    bool MakesLine(std::uint64_t key) const;

    LinePattern Of(std::uint64_t key) {
        if (dense_) {
            const std::uint8_t v = dense_[key].load(std::memory_order_relaxed);
            if (v != 0) {
                return static_cast<LinePattern>(v - 1);
            }
        }
        return FirstSight(key);
    }

private:
    LinePattern Classify(std::uint64_t key) const;
    // A key not yet in the dense table, or any key of a long line.
    LinePattern FirstSight(std::uint64_t key);

    int length_;
    bool exact_;
    int reach_;
    // Dense: pattern + 1 per key, 0 while not yet classified.
    std::unique_ptr<std::atomic<std::uint8_t>[]> dense_;
};

} // namespace search
