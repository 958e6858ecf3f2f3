#include "evaluation.h"
#include "pattern_table.h"
#include "position_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>

namespace {

// Crosses' stone on (7,5) makes two open threes, row 5 and column 7.
constexpr const char* DoubleThreeCrosses = "5,5 6,5 7,6 7,7";

struct DoubleThreeCase {
    const char* what;
    const char* noughts;
    Side toMove;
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
    ASSERT_GT(board.ThreatCount(Crosses, search::SquareThreat::DoubleThree), 0);
    const long long plain = board.PatternSum(c.toMove, search::Turn::ToMove) -
                            board.PatternSum(Opponent(c.toMove), search::Turn::Waiting);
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

struct ShapeCase {
    const char* what;
    const char* crosses;
    const char* noughts;
};

class EvaluationShapes : public testing::TestWithParam<ShapeCase> {};

search::LineBoard Board(const char* crosses, const char* noughts, int toMove) {
    search::LineBoard board;
    EXPECT_TRUE(board.Setup(search_test::MakePosition(16, 5, search::Rule::LengthOrMore, crosses,
                                                      noughts, "", toMove)));
    return board;
}

// The evaluation knows sides only as the one to move and the one waiting: the same
// stones with the colours swapped score the same for the other colour to move.
TEST_P(EvaluationShapes, IsTheSameForEitherColour) {
    const ShapeCase c = GetParam();
    EXPECT_EQ(search::Evaluate(Board(c.crosses, c.noughts, Crosses), Crosses),
              search::Evaluate(Board(c.noughts, c.crosses, Noughts), Noughts));
    EXPECT_EQ(search::Evaluate(Board(c.crosses, c.noughts, Noughts), Noughts),
              search::Evaluate(Board(c.noughts, c.crosses, Crosses), Crosses));
}

// Where both sides have the same shape, apart in the board's middle, the side to move is
// ahead: its stones come first.
TEST(EvaluationTempo, FavoursTheMoverInAnEvenPosition) {
    // A two and a crossing two for each side, one the other's mirror image across the
    // board's middle row.
    const char* crosses = "5,3 6,3 6,4";
    const char* noughts = "5,12 6,12 6,11";
    EXPECT_GT(search::Evaluate(Board(crosses, noughts, Crosses), Crosses), 0);
    EXPECT_GT(search::Evaluate(Board(crosses, noughts, Noughts), Noughts), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluationShapes,
    testing::Values(ShapeCase{"open_three_against_two", "5,5 6,5 7,5", "5,6 6,7"},
                    ShapeCase{"crossing_twos", "5,5 6,5 6,6 6,4", "8,8 9,9 4,4"},
                    ShapeCase{"four_against_three", "3,3 4,3 5,3 6,3", "3,4 4,5 5,6 9,9"}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.what; });

// A square's shape forgets the order of its directions and whether a line is Dead or Open,
// and nothing more: over every combination of four patterns, the same levels in any order
// have one shape, and different levels never share one.
TEST(SquareShape, NamesEachSetOfLevelsOnce) {
    using search::LinePattern;
    std::map<std::array<int, 4>, int> shapeOf;
    std::set<int> shapes;
    for (int i = 0; i < search::detail::CombinationCount; ++i) {
        LinePattern four[4];
        search::detail::PatternsOf(i, four);
        std::array<int, 4> levels{};
        for (int d = 0; d < 4; ++d) {
            levels[static_cast<std::size_t>(d)] =
                four[d] <= LinePattern::Open ? 0 : static_cast<int>(four[d]) - 1;
        }
        std::ranges::sort(levels, std::greater<>());
        const int shape = search::ShapeOf(four);
        ASSERT_GE(shape, 0);
        ASSERT_LT(shape, search::ShapeCount);
        EXPECT_EQ(shapeOf.emplace(levels, shape).first->second, shape) << "combination " << i;
        shapes.insert(shape);
    }
    EXPECT_EQ(shapeOf.size(), static_cast<std::size_t>(search::ShapeCount));
    EXPECT_EQ(shapes.size(), static_cast<std::size_t>(search::ShapeCount));
}

} // namespace
