/*
 * Checks the verdict that a whole analysis gives on a position: who wins, in how many moves, by
 * which line, and whether the game is over or the search was stopped. Positions are built from
 * text lists of squares and searched with a fixed node budget and seed, which makes exact
 * comparisons possible. The winning line is also replayed on a board, so that it is tested against
 * the rules of the game and not just by its length.
 */
#include "analysis.h"
#include "line_board.h"
#include "position_text.h"

#include <gtest/gtest.h>

#include <stop_token>

namespace {

using search::Rule;

// A node budget alone, so that every run gives the same verdict.
const search::Limits Budget{std::chrono::milliseconds(0), 60000, 0};

// An empty stop token means the search can't be interrupted, and the seed is always 1.
search::Verdict AnalyseText(const std::string& crosses, const std::string& noughts,
                            int toMove = 0) {
    return search::Analyse(
        search_test::MakePosition(16, 5, Rule::LengthOrMore, crosses, noughts, "", toMove), Budget,
        {}, 1);
}

TEST(Analysis, AWinByFoursComesWithItsLengthAndALineThatEndsInTheLine) {
    const search::Position p = search_test::MakePosition(
        16, 5, Rule::LengthOrMore, search_test::Vcf5Crosses, search_test::Vcf5Noughts);
    const search::Verdict v = search::Analyse(p, Budget, {}, 1);
    ASSERT_EQ(v.winner, Crosses);
    EXPECT_FALSE(v.over);
    // Five attacking moves, then the line.
    EXPECT_EQ(v.winMoves, 6);
    // A win in 6 takes six stones of crosses and the five replies between them: 2 * 6 - 1 = 11.
    ASSERT_EQ(v.line.size(), 11u);
    EXPECT_EQ(v.line.front().x, v.best.x);
    EXPECT_EQ(v.line.front().y, v.best.y);
    // Played out, the line alternates from the crosses and its last stone makes the five.
    search::LineBoard board;
    ASSERT_TRUE(board.Setup(p));
    Side side = Crosses;
    for (const search::Move m : v.line) {
        const int sq = m.y * 16 + m.x;
        ASSERT_TRUE(board.IsEmpty(sq));
        // Checked before each stone, so a five completed earlier than the last move of the line
        // fails the test.
        EXPECT_FALSE(board.HasLine(Crosses));
        board.Play(sq, side);
        side = Opponent(side);
    }
    EXPECT_TRUE(board.HasLine(Crosses));
}

// Sides are numbers here: 1 for crosses, 2 for noughts, and a winner of 0 for none. A finished
// game has winMoves 0, as no move is left to count.
struct VerdictCase {
    std::string name;
    std::string crosses;
    std::string noughts;
    int toMove;
    bool over;
    int winner;
    int winMoves;
};

class AnalysisCases : public testing::TestWithParam<VerdictCase> {};

TEST_P(AnalysisCases, NamesTheWinnerAndTheLength) {
    const VerdictCase& c = GetParam();
    const search::Verdict v = AnalyseText(c.crosses, c.noughts, c.toMove);
    EXPECT_EQ(v.over, c.over);
    EXPECT_EQ(v.winner, c.winner);
    EXPECT_EQ(v.winMoves, c.winMoves);
    EXPECT_FALSE(v.stopped);
    if (!c.over) {
        EXPECT_GE(v.best.x, 0) << "every open position has a best move";
    } else {
        EXPECT_LT(v.best.x, 0);
    }
    // Applies to five_on_board and open_four_against, where crosses win with noughts to move. The
    // quiet case has no winner and is left out.
    if (c.winner != 0 && c.winner != c.toMove) {
        EXPECT_TRUE(v.line.empty()) << "a line is drawn only for the side to move";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnalysisCases,
    testing::Values(
        // A five of crosses on the board: the game is over.
        VerdictCase{"five_on_board", "3,3 4,3 5,3 6,3 7,3", "3,4 4,4 5,4 6,4", 2, true, 1, 0},
        // Crosses' open four, noughts to move: one block leaves the other end.
        VerdictCase{"open_four_against", "4,5 5,5 6,5 7,5", "4,6 5,6 9,9", 2, false, 1, 1},
        // The same four with crosses to move: the five at once.
        VerdictCase{"five_at_once", "4,5 5,5 6,5 7,5", "4,6 5,6 9,9 10,10", 1, false, 1, 1},
        // A quiet opening: no side wins.
        VerdictCase{"quiet", "7,7 8,8", "8,7", 2, false, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(Analysis, AFullBoardIsOverWithoutAWinner) {
    search::Position p;
    p.size = 5;
    // Blocked squares hold no stone and can't be played, so there is neither a line nor a legal
    // move on the 25 squares.
    p.cells.assign(25, search::Blocked);
    const search::Verdict v = search::Analyse(p, Budget, {}, 1);
    EXPECT_TRUE(v.over);
    EXPECT_EQ(v.winner, 0);
}

TEST(Analysis, AStopAskedForBeforehandLeavesTheVerdictIncomplete) {
    std::stop_source stop;
    // Requested before the search begins, so the result doesn't depend on timing. The position is
    // the one in which the first test finds a win, so a winner of 0 here comes from the stop.
    stop.request_stop();
    const search::Verdict v = search::Analyse(search_test::MakePosition(16, 5, Rule::LengthOrMore,
                                                                        search_test::Vcf5Crosses,
                                                                        search_test::Vcf5Noughts),
                                              Budget, stop.get_token(), 1);
    EXPECT_TRUE(v.stopped);
    EXPECT_EQ(v.winner, 0) << "no win is claimed from a search cut short";
}

TEST(Analysis, TheSameBudgetAndSeedGiveTheSameVerdict) {
    const auto a = AnalyseText("7,7 8,8 6,6 9,7", "8,7 7,8 9,9");
    const auto b = AnalyseText("7,7 8,8 6,6 9,7", "8,7 7,8 9,9");
    EXPECT_EQ(a.best.x, b.best.x);
    EXPECT_EQ(a.best.y, b.best.y);
    EXPECT_EQ(a.score, b.score);
    // Equal node counts show that both runs did the same amount of work, not merely that they
    // reached the same move.
    EXPECT_EQ(a.nodes, b.nodes);
}

} // namespace
