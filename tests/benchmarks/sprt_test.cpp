#include "sprt.h"

#include <gtest/gtest.h>

namespace {

struct LlrCase {
    gate::Score score;
    double elo1;
    double llr; // worked out by hand from the formula in sprt.h
};

TEST(Sprt, RatioMatchesHandWorkedValues) {
    const LlrCase cases[] = {
        {{60, 40, 0}, 10, 0.55634},
        {{50, 50, 20}, 5, -0.01491},
        {{30, 70, 0}, 10, -1.41949},
    };
    for (const LlrCase& c : cases) {
        gate::Sprt sprt;
        sprt.elo1 = c.elo1;
        EXPECT_NEAR(sprt.Llr(c.score), c.llr, 1e-4)
            << c.score.wins << "-" << c.score.losses << "-" << c.score.draws;
    }
}

TEST(Sprt, BoundsAndVerdicts) {
    const gate::Sprt sprt; // alpha = beta = 0.05
    EXPECT_NEAR(sprt.Lower(), -2.94444, 1e-4);
    EXPECT_NEAR(sprt.Upper(), 2.94444, 1e-4);
    EXPECT_EQ(sprt.Verdict({0, 0, 0}), 0);
    EXPECT_EQ(sprt.Verdict({650, 350, 0}), 1);
    EXPECT_EQ(sprt.Verdict({350, 650, 0}), -1);
    EXPECT_EQ(sprt.Verdict({10, 10, 0}), 0);
    // Every game a draw: no spread to judge by.
    EXPECT_EQ(sprt.Llr({0, 0, 30}), 0);
}

TEST(Sprt, EloWithItsRange) {
    // A mean of 0.6 over 100 games of variance 0.24: +70.4, and the range's low end at
    // 0.6 - 1.96 * sqrt(0.0024).
    const gate::EloRange e = gate::EloOf({60, 40, 0});
    EXPECT_NEAR(e.elo, 70.4365, 1e-3);
    EXPECT_NEAR(e.low, 2.7656, 2e-2);
    EXPECT_GT(e.high, e.elo);
    EXPECT_NEAR(gate::EloOf({50, 50, 0}).elo, 0, 1e-9);
}

} // namespace
