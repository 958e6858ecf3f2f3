// A strength from a number or a text: the four strengths and nothing else, with no
// clamping and no wrapping of a large number into range.
#include "strength.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string_view>

namespace {

TEST(Strength, ParseTakesTheFourStrengthsAndNothingElse) {
    const struct {
        std::string_view text;
        int strength; // 0: none
    } cases[] = {
        {"1", 1},
        {"2", 2},
        {"3", 3},
        {"4", 4},
        {"04", 4},
        {"0", 0},
        {"5", 0},
        {"-1", 0},
        {"+2", 0},
        {"", 0},
        {" 3", 0},
        {"3 ", 0},
        {"3x", 0},
        {"x", 0},
        {"2.0", 0},
        {"4294967298", 0},           // 2^32 + 2: not 2 after a cut to 32 bits
        {"18446744073709551618", 0}, // beyond 64 bits
    };
    for (const auto& c : cases) {
        const std::optional<Strength> s = Strength::Parse(c.text);
        EXPECT_EQ(s ? s->Number() : 0, c.strength) << '"' << c.text << '"';
    }
}

TEST(Strength, FromNumberRefusesWhatLiesOutside) {
    for (const long long n :
         {0LL, 5LL, -1LL, 256LL + 2, (1LL << 32) + 3, std::numeric_limits<long long>::min()}) {
        EXPECT_FALSE(Strength::FromNumber(n).has_value()) << n;
    }
    for (int n = MinLevel; n <= MaxLevel; ++n) {
        ASSERT_TRUE(Strength::FromNumber(n).has_value()) << n;
        EXPECT_EQ(Strength::FromNumber(n)->Number(), n);
    }
    EXPECT_EQ(Strength().Number(), 1) << "the weakest by default";
    EXPECT_EQ(Strength::Weakest().Number(), MinLevel);
    EXPECT_EQ(Strength::Strongest().Number(), MaxLevel);
}

} // namespace
