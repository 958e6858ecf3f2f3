#pragma once

#include "board.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

// The computer's strength: 1, the one-move rule, to 4, the strongest search. A value of
// this type is always one of the four, so nothing that is handed one checks or clamps it.
// A number from outside becomes a strength once, where it comes in (the menu, the settings
// file, the brain's command line and protocol), through FromNumber or Parse; a constant in
// the code is checked when it is compiled:
//
//     Strength strongest = 4;                          // 5 would not compile
//     if (const auto s = Strength::Parse(text)) { ... use *s ... } else { ... refuse ... }
//
// What each strength plays like is the search's table of strengths.
class Strength {
public:
    // The weakest, strength 1.
    constexpr Strength() = default;
    // A constant strength: a number other than 1 to 4 fails to compile.
    consteval Strength(int number) : Number_(static_cast<std::int8_t>(number)) {
        if (number < MinLevel || number > MaxLevel) {
            NotAStrength();
        }
    }

    // The strength of a number, or none for a number other than 1 to 4.
    static constexpr std::optional<Strength> FromNumber(long long number) {
        if (number < MinLevel || number > MaxLevel) {
            return std::nullopt;
        }
        Strength s;
        s.Number_ = static_cast<std::int8_t>(number);
        return s;
    }
    // The strength a text names: decimal digits alone, of a number 1 to 4; none otherwise.
    static std::optional<Strength> Parse(std::string_view text);

    static constexpr Strength Weakest() { return Strength(MinLevel); }
    static constexpr Strength Strongest() { return Strength(MaxLevel); }

    // 1 to 4, for the texts and the tables indexed by strength.
    constexpr int Number() const { return Number_; }

    friend constexpr auto operator<=>(Strength, Strength) = default;

private:
    // Not constexpr: reaching it in a constant expression is the compile error.
    static void NotAStrength() {}

    std::int8_t Number_ = MinLevel;
};

// Every strength, weakest first, for the tables and texts that go through them all.
constexpr Strength EveryStrength[] = {1, 2, 3, 4};
static_assert(std::size(EveryStrength) == MaxLevel - MinLevel + 1);
