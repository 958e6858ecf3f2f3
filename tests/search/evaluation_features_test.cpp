#include "evaluation.h"
#include "evaluation_features.h"
#include "position_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

// The fit of the worths and the evaluation compute the same thing: the fitter's counts
// dotted with the worths in use are the evaluation, on random positions of both rules and
// several lengths, for either side to move.
TEST(EvaluationFeatures, DottedWithTheWorthsInUseAreTheEvaluation) {
    std::mt19937 random(31);
    const std::vector<double> w = fit::WeightsInUse();
    for (int i = 0; i < 60; ++i) {
        const int length = 5 + i % 3;
        const auto rule = i % 4 == 3 ? search::Rule::ExactLength : search::Rule::LengthOrMore;
        search::Position p = search_test::MakePosition(16, length, rule, "", "");
        // Stones near the centre, so that lines and threats of every kind come up.
        for (int k = 0; k < 4 + i % 30; ++k) {
            const std::size_t sq = (4 + random() % 8) * 16 + 4 + random() % 8;
            p.cells[sq] =
                p.cells[sq] == search::Empty ? static_cast<std::uint8_t>(1 + k % 2) : p.cells[sq];
        }
        search::LineBoard board;
        ASSERT_TRUE(board.Setup(p));
        for (const Side side : BothSides) {
            const std::vector<float> f = fit::EvaluationFeatures(board, side);
            double dot = 0;
            for (std::size_t k = 0; k < f.size(); ++k) {
                dot += w[k] * f[k];
            }
            const double clamped =
                std::clamp(dot, -(search::WinBound - 1.0), search::WinBound - 1.0);
            p.sideToMove = side;
            EXPECT_EQ(search::Evaluate(board, side), static_cast<int>(clamped))
                << search_test::BoardText(p);
        }
    }
}

} // namespace
