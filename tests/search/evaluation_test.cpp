#include "evaluation.h"
#include "pattern_table.h"
#include "position_text.h"

#include <gtest/gtest.h>

namespace {

using search::Crosses;
using search::Noughts;

// Crosses' stone on (7,5) makes two open threes, row 5 and column 7.
constexpr const char* DoubleThreeCrosses = "5,5 6,5 7,6 7,7";

struct DoubleThreeCase {
    const char* what;
    const char* noughts;
    int toMove;
    bool bonus;
};

class EvaluationDoubleThree : public testing::TestWithParam<DoubleThreeCase> {};

// The bonus goes to the side to move only, and only while the opponent has no four to
// answer with.
TEST_P(EvaluationDoubleThree, CountsForTheMoverAgainstNoFour) {
    const DoubleThreeCase c = GetParam();
    search::LineBoard board;
    ASSERT_TRUE(board.Setup(search_test::MakePosition(
        16, 5, search::Rule::LengthOrMore, DoubleThreeCrosses, c.noughts, "", c.toMove)));
    ASSERT_GT(board.ThreatCount(0, search::SquareThreat::DoubleThree), 0);
    const int s = c.toMove - 1;
    const long long plain =
        board.PatternSum(s, search::Turn::ToMove) - board.PatternSum(1 - s, search::Turn::Waiting);
    EXPECT_EQ(search::Evaluate(board, c.toMove),
              plain + (c.bonus ? search::Patterns.doubleThreeToMove : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluationDoubleThree,
    testing::Values(DoubleThreeCase{"mover", "0,15 15,0 15,15 0,0", Crosses, true},
                    DoubleThreeCase{"opponent", "0,15 15,0 15,15 0,0", Noughts, false},
                    // Noughts' three on row 12 makes a four on (9,12) or (13,12).
                    DoubleThreeCase{"answered", "10,12 11,12 12,12 0,0", Crosses, false}),
    [](const testing::TestParamInfo<DoubleThreeCase>& info) { return info.param.what; });

} // namespace
