#include "review_fixture.h"
#include "review_game.h"

#include <gtest/gtest.h>

namespace {

using review_test::GameOf;
using review_test::VerdictOf;

TEST(ReviewGame, EachPositionHoldsTheStonesSoFarAndTheRecordsSideToMove) {
    // Noughts skip their second move: crosses move twice in a row.
    const ReviewGame game(GameOf("7,7 8,8 7,8 - 7,9"));
    ASSERT_EQ(game.PositionCount(), 6u);
    EXPECT_EQ(game.SideToMove(0), Crosses);
    EXPECT_EQ(game.SideToMove(3), Noughts);
    EXPECT_EQ(game.SideToMove(4), Crosses);
    EXPECT_EQ(game.SideToMove(5), Noughts);
    const auto& last = game.PositionAt(5).cells;
    EXPECT_EQ(last[7 * 16 + 7], Crosses);
    EXPECT_EQ(last[8 * 16 + 8], Noughts);
    EXPECT_EQ(last[9 * 16 + 7], Crosses);
    EXPECT_EQ(game.PositionAt(3).cells, game.PositionAt(4).cells) << "a skip leaves the board";
    EXPECT_EQ(game.PositionAt(0).cells[7 * 16 + 7], search::Empty);
}

TEST(ReviewGame, AMoveThatDoesNotFitEndsTheGameBeforeIt) {
    for (const char* moves : {"7,7 8,8 7,7 9,9", "7,7 8,8 16,3 9,9"}) {
        const ReviewGame game(GameOf(moves));
        EXPECT_EQ(game.MoveCount(), 2u) << moves;
        EXPECT_EQ(game.Moves().Moves.size(), 2u) << moves;
    }
}

TEST(ReviewGame, ABoardOfAnotherSizeKeepsItsSize) {
    const ReviewGame game(GameOf("10,10 11,11 20,0", 22));
    EXPECT_EQ(game.MoveCount(), 3u);
    EXPECT_EQ(game.PositionAt(3).size, 22);
    EXPECT_EQ(game.PositionAt(3).cells[20], Crosses);
}

// The winners (and their moves) of positions 0 to 8 of an eight-move game, and the marks
// the moves must get. Crosses move at the even positions.
struct JudgeCase {
    std::string name;
    std::vector<std::pair<int, int>> winners; // winner, winMoves, per position
    std::vector<MoveMark> marks;              // per move
    bool lastOver = false;                    // position 8 holds the winner's line
};

class JudgeCases : public testing::TestWithParam<JudgeCase> {};

TEST_P(JudgeCases, MarksTheMovesWhereTheVerdictTurned) {
    const JudgeCase& c = GetParam();
    const ReviewGame game(GameOf(review_test::EightMoves));
    Verdicts verdicts;
    for (std::size_t k = 0; k < c.winners.size(); ++k) {
        const bool over = c.lastOver && k + 1 == c.winners.size();
        verdicts.push_back(VerdictOf(c.winners[k].first, c.winners[k].second, over));
    }
    ASSERT_EQ(verdicts.size(), game.PositionCount());
    for (std::size_t k = 0; k < c.marks.size(); ++k) {
        EXPECT_EQ(JudgeMove(game, verdicts, k), c.marks[k]) << "move " << k;
    }
}

constexpr auto N = MoveMark::None;
constexpr auto E = MoveMark::Mistake;
constexpr auto B = MoveMark::Blunder;

INSTANTIATE_TEST_SUITE_P(
    Cases, JudgeCases,
    testing::Values(
        // Noughts walk into a win of crosses in two (position 4); crosses keep it through
        // position 5, whose own search saw nothing, then give up a win in one.
        JudgeCase{"short_loss_walked_into_then_win_given_up",
                  {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 2}, {0, 0}, {1, 1}, {0, 0}, {0, 0}},
                  {N, N, N, B, N, N, B, N}},
        // A long win walked into is an error, not a gross one; it is kept to the line.
        JudgeCase{"long_loss_walked_into",
                  {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 6}, {0, 0}, {1, 5}, {0, 0}, {1, 0}},
                  {N, N, N, E, N, N, N, N},
                  true},
        // Crosses are lost from position 1 on: their later moves are no errors, and the
        // win kept is none of noughts'.
        JudgeCase{"already_lost",
                  {{0, 0}, {2, 5}, {0, 0}, {2, 4}, {0, 0}, {2, 3}, {0, 0}, {2, 2}, {2, 1}},
                  {E, N, N, N, N, N, N, N}},
        // Noughts walk into a long win of crosses; crosses give it up and walk into one of
        // noughts' at once, gross whatever its length; noughts give theirs up in turn.
        JudgeCase{"won_to_lost",
                  {{0, 0}, {0, 0}, {1, 7}, {2, 4}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
                  {N, E, B, E, N, N, N, N}},
        // A long win of crosses given up for an even game.
        JudgeCase{"long_win_given_up",
                  {{0, 0}, {0, 0}, {1, 7}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
                  {N, E, E, N, N, N, N, N}}),
    [](const auto& info) { return info.param.name; });

TEST(JudgeMove, WaitsForTheVerdictsAMoveDependsOn) {
    const ReviewGame game(GameOf(review_test::EightMoves));
    Verdicts verdicts(game.PositionCount());
    verdicts[3] = VerdictOf(0, 0);
    verdicts[4] = VerdictOf(1, 2);
    EXPECT_EQ(JudgeMove(game, verdicts, 3), MoveMark::None) << "positions 2 and 5 missing";
    verdicts[2] = VerdictOf(0, 0);
    verdicts[5] = VerdictOf(0, 0);
    EXPECT_EQ(JudgeMove(game, verdicts, 3), MoveMark::Blunder);
}

TEST(VerdictText, SaysTheWinWithTheRightWordForTheNumber) {
    const ReviewGame game(GameOf(review_test::EightMoves));
    const struct {
        int winner;
        int moves;
        const char* text;
    } cases[] = {
        {1, 1, "Выигрыш крестиков в 1 ход"},   {2, 3, "Выигрыш ноликов в 3 хода"},
        {1, 5, "Выигрыш крестиков в 5 ходов"}, {2, 11, "Выигрыш ноликов в 11 ходов"},
        {1, 21, "Выигрыш крестиков в 21 ход"}, {1, 0, "Выигрыш крестиков"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VerdictText(game, VerdictOf(c.winner, c.moves), 2), c.text);
    }
    search::Verdict even = VerdictOf(0, 0);
    even.score = 200;
    EXPECT_EQ(VerdictText(game, even, 1), "Равная позиция (-0,2)") << "noughts to move";
    even.score = -2600;
    EXPECT_EQ(VerdictText(game, even, 1), "Перевес крестиков (+2,6)");
    EXPECT_EQ(VerdictText(game, VerdictOf(2, 0, true), 8), "Партия окончена: победили нолики");
}

} // namespace
