#include "line_board.h"
#include "position_text.h"
#include "recorded_games.h"
#include "threat_playout.h"
#include "threat_search.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using search::Rule;

struct ThreatCase {
    std::string name;
    Rule rule;
    std::string crosses;
    std::string noughts;
    bool threes;
    // The shortest win in attacking moves (the search by threes finds a win, not always the
    // shortest); 0: none within 8.
    int depth;
    int renjuSide = 0; // the side renju binds, if any
};

search::Position PositionOf(const ThreatCase& c) {
    search::Position p = search_test::MakePosition(16, 5, c.rule, c.crosses, c.noughts);
    p.renjuSide = c.renjuSide;
    return p;
}

void PrintTo(const ThreatCase& c, std::ostream* out) {
    *out << c.name << (c.threes ? ", by threes" : ", by fours")
         << (c.renjuSide != 0 ? ", renju" : "") << search_test::BoardText(PositionOf(c));
}

class ThreatSearchCases : public testing::TestWithParam<ThreatCase> {};

TEST_P(ThreatSearchCases, FindsAWinOrNone) {
    const ThreatCase& c = GetParam();
    search::LineBoard board;
    ASSERT_TRUE(board.Setup(PositionOf(c)));
    const std::uint64_t key = board.Key();
    search::Budget budget(0, {}, false, {});
    search::ThreatSearch threats(board, budget, 200000);
    int first = -1;
    int depth = 0;
    const bool won = threats.Find(Crosses, c.threes, 8, first, &depth);
    EXPECT_FALSE(threats.Exhausted());
    EXPECT_EQ(won, c.depth > 0);
    if (won) {
        if (!c.threes) {
            EXPECT_EQ(depth, c.depth);
        }
        search_test::ThreatPlayOut playOut(board, c.threes);
        EXPECT_TRUE(playOut.Wins(Crosses, first)) << "from " << first << ": " << playOut.Failure();
    }
    EXPECT_EQ(board.Key(), key) << "the search left a stone behind";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThreatSearchCases,
    testing::Values(ThreatCase{"vcf_three", Rule::LengthOrMore, search_test::Vcf3Crosses,
                               search_test::Vcf3Noughts, false, 3},
                    ThreatCase{"vcf_five", Rule::LengthOrMore, search_test::Vcf5Crosses,
                               search_test::Vcf5Noughts, false, 5},
                    ThreatCase{"vcf_three_exact", Rule::ExactLength, search_test::Vcf3Crosses,
                               search_test::Vcf3Noughts, false, 3},
                    // Under the exact rule the first four of the long chain points at an overline
                    // (row 8 would run from 3 to 8): the chain is gone.
                    ThreatCase{"vcf_five_overline_exact", Rule::ExactLength,
                               search_test::Vcf5Crosses, search_test::Vcf5Noughts, false, 0},
                    // Column 5 of the chain stopped: no win by fours is left.
                    ThreatCase{"vcf_stopped", Rule::LengthOrMore, search_test::Vcf3Crosses,
                               std::string(search_test::Vcf3Noughts) + " 6,9", false, 0},
                    // The noughts' own four must be taken first, and taking it is no four.
                    ThreatCase{"defender_four_first", Rule::LengthOrMore,
                               std::string(search_test::Vcf3Crosses) + " 14,10",
                               std::string(search_test::Vcf3Noughts) + " 10,10 11,10 12,10 13,10",
                               false, 0},
                    // An open three and a second one crossing it: a win by threes, none by fours.
                    ThreatCase{"vct_double_three", Rule::LengthOrMore, "6,7 7,7 9,9 9,10",
                               "1,1 14,1 1,14 14,14", false, 0},
                    ThreatCase{"vct_double_three_threes", Rule::LengthOrMore, "6,7 7,7 9,9 9,10",
                               "1,1 14,1 1,14 14,14", true, 2},
                    // No win by threes: an open three of the crosses' here is stopped by a
                    // stone on its line's far squares as well as on its ends.
                    ThreatCase{"vct_defended_along_the_line", Rule::LengthOrMore, "8,7 7,8 8,8",
                               "5,5 9,6 9,8", true, 0},
                    // The crosses' four 6,4 to 6,7 has its one block on 6,3, where the noughts'
                    // stone would make six in row 3: under renju, with the noughts bound, the
                    // four wins, and the noughts' six there is no win for them.
                    ThreatCase{"renju_four_whose_block_is_forbidden", Rule::LengthOrMore,
                               "6,4 6,5 6,6", "6,2 6,8 3,3 4,3 5,3 7,3 8,3", false, 1, Noughts},
                    ThreatCase{"renju_four_whose_block_is_forbidden_free", Rule::LengthOrMore,
                               "6,4 6,5 6,6", "6,2 6,8 3,3 4,3 5,3 7,3 8,3", false, 0},
                    // 6,8 makes two fours, row 8 and column 6: a win, but for the crosses
                    // bound by renju a forbidden move, and no other chain of fours is left.
                    ThreatCase{"renju_double_four_free", Rule::LengthOrMore,
                               "3,8 4,8 5,8 6,5 6,6 6,7", "2,8 6,4", false, 1},
                    ThreatCase{"renju_double_four_forbidden", Rule::LengthOrMore,
                               "3,8 4,8 5,8 6,5 6,6 6,7", "2,8 6,4", false, 0, Crosses},
                    // 7,3 makes the crosses' open three 5,3 to 7,3, whose ends would make six for
                    // the noughts, down columns 4 and 8: bound by renju, the noughts have no win
                    // there to answer first, and cannot stop the open four.
                    ThreatCase{"renju_three_whose_ends_are_forbidden", Rule::LengthOrMore,
                               "5,3 6,3 12,12", "4,0 4,1 4,2 4,4 4,5 8,0 8,1 8,2 8,4 8,5", true, 2,
                               Noughts},
                    // 8,8 makes the crosses' open three 6,8 to 8,8. Its one sound block is
                    // 5,8, a double three of the noughts' (column 5, and 7,6 to 5,8), and so
                    // is the square beyond it, 4,8 (column 4, and 4,8 to 2,10):
                    //
                    //        2  3  4  5  6  7  8  9 10
                    //     6  .  .  O  .  .  O  .  .  .
                    //     7  .  .  O  .  O  .  .  .  .
                    //     8  .  .  .  .  X  X  +  .  .     + the crosses' winning move
                    //     9  .  O  .  O  .  .  .  .  .
                    //    10  O  .  .  O  .  .  .  .  .
                    //
                    // Bound by renju, the noughts may take neither: against 9,8 the crosses'
                    // four 5,8 to 8,8 has its one block on 4,8, and against 10,8 or any other
                    // reply 5,8 or 9,8 makes an open four. Free, 5,8 holds, and nothing else
                    // wins.
                    ThreatCase{"renju_three_whose_block_is_forbidden", Rule::LengthOrMore,
                               "6,8 7,8", "4,6 4,7 6,7 7,6 3,9 5,9 2,10 5,10", true, 2, Noughts},
                    ThreatCase{"renju_three_whose_block_is_forbidden_free", Rule::LengthOrMore,
                               "6,8 7,8", "4,6 4,7 6,7 7,6 3,9 5,9 2,10 5,10", true, 0}),
    [](const testing::TestParamInfo<ThreatCase>& info) { return info.param.name; });

} // namespace

// After a defender's stone, a search that follows the win found before it must give the
// same answers as a fresh one, and refute the moves that do not stop the win in fewer
// nodes.
TEST(ThreatSearchFollowing, KeepsTheAnswersAndRefutesFaster) {
    search::LineBoard board;
    ASSERT_TRUE(board.Setup(
        search_test::MakePosition(16, 5, Rule::LengthOrMore, "7,10 7,9 7,11 8,9", "7,6 7,4 7,8")));
    constexpr std::uint64_t Limit = 10000;
    search::Budget unlimited(0, {}, false, {});
    search::ThreatSearch guided(board, unlimited, 100000);
    int first = -1;
    int found = 0;
    ASSERT_TRUE(guided.Find(Crosses, true, 10, first, &found));
    std::uint64_t guidedNodes = 0;
    std::uint64_t freshNodes = 0;
    int compared = 0;
    // The squares of the stones' box and its border.
    board.ForEachEmpty(1, [&](int sq) {
        board.Play(sq, Noughts);
        search::ThreatSearch fresh(board, unlimited, Limit);
        int f = -1;
        const bool freshWon = fresh.Find(Crosses, true, 10, f);
        if (fresh.Exhausted()) {
            board.Undo();
            return false;
        }
        guided.FollowEarlierWins(search::StoneKey(Noughts, sq),
                                 board.HasWinningSquare(Noughts) ? 1 : found);
        guided.Restart(Limit);
        const bool guidedWon = guided.Find(Crosses, true, 10, f);
        board.Undo();
        if (!guided.Exhausted()) {
            EXPECT_EQ(guidedWon, freshWon) << "after the noughts' stone on " << sq;
            ++compared;
            if (freshWon) {
                guidedNodes += guided.Nodes();
                freshNodes += fresh.Nodes();
            }
        }
        return false;
    });
    EXPECT_GT(compared, 10);
    EXPECT_LT(guidedNodes, freshNodes);
}

// The search by threes is a proof-number search; the deepening search that finds wins by
// fours can search by threes too, and is the reference. On every second position of the
// recorded games (for the sanitizer builds' time), with either side as the attacker, the
// two agree wherever both finish, each win the proof-number search reports plays out, and
// it finishes more often within the same nodes.
TEST(ThreatSearchByThrees, AgreesWithTheDeepeningSearchAndFinishesMoreOften) {
    constexpr std::uint64_t Limit = 5000;
    struct Game {
        const char* moves;
        int size;
        Rule rule;
    };
    int finished[2] = {0, 0};
    int wins = 0;
    for (const Game& g :
         {Game{bench::Game16, 16, Rule::LengthOrMore}, Game{bench::Game20, 20, Rule::LengthOrMore},
          Game{bench::Game15Exact, 15, Rule::ExactLength}}) {
        for (int stones = 6;; stones += 2) {
            const search::Position p = bench::GamePosition(g.moves, stones, g.size, g.rule);
            if (std::count(p.cells.begin(), p.cells.end(), search::Empty) !=
                static_cast<std::ptrdiff_t>(p.cells.size()) - stones) {
                break; // past the game's end
            }
            search::LineBoard board;
            ASSERT_TRUE(board.Setup(p));
            for (const Side attacker : BothSides) {
                bool won[2] = {false, false};
                bool done[2] = {false, false};
                int first[2] = {-1, -1};
                for (const bool proofNumbers : {false, true}) {
                    search::Budget budget(0, {}, false, {});
                    search::ThreatSearch threats(board, budget, Limit);
                    threats.UseProofNumbers(proofNumbers);
                    won[proofNumbers] = threats.Find(attacker, true, 10, first[proofNumbers]);
                    done[proofNumbers] = won[proofNumbers] || !threats.Exhausted();
                    finished[proofNumbers] += done[proofNumbers] ? 1 : 0;
                }
                const std::string where = " for " + std::string(attacker == Crosses ? "X" : "O") +
                                          " in" + search_test::BoardText(p);
                if (done[0] && done[1]) {
                    EXPECT_EQ(won[1], won[0]) << where;
                }
                if (won[1]) {
                    ++wins;
                    search_test::ThreatPlayOut playOut(board, true);
                    EXPECT_TRUE(playOut.Wins(attacker, first[1]))
                        << "from " << first[1] << ": " << playOut.Failure() << where;
                }
            }
        }
    }
    EXPECT_GT(wins, 5);
    EXPECT_GT(finished[1], finished[0]);
}
