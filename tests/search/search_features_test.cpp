// One position for each feature of the search, in which taking the feature out changes the
// answer within the node budget given. A feature added later comes with its own position.
#include "alpha_beta.h"
#include "budget.h"
#include "evaluation.h"
#include "line_board.h"
#include "move_generation.h"
#include "player.h"
#include "position_text.h"
#include "renju_rule.h"
#include "threat_playout.h"
#include "threat_search.h"
#include "transposition_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using search::Position;
using search::Rule;
using search::WinBound;
using search::WinScore;
using search_test::BoardText;
using search_test::MakePosition;

// True when the side to move in p, were it to move now, has a win by fours or by threes.
bool HasThreatWin(const Position& p) {
    search::LineBoard board;
    EXPECT_TRUE(board.Setup(p));
    search::Budget budget(0, {}, false, {});
    for (const bool threes : {false, true}) {
        search::ThreatSearch threats(board, budget, 300000);
        int first = -1;
        if (threats.Find(p.sideToMove, threes, threes ? 10 : 16, first)) {
            return true;
        }
        EXPECT_FALSE(threats.Exhausted()) << BoardText(p);
    }
    return false;
}

Position After(Position p, const search::Move& m) {
    p.cells[static_cast<std::size_t>(m.y * p.size + m.x)] = static_cast<std::uint8_t>(p.sideToMove);
    p.sideToMove = Opponent(p.sideToMove);
    return p;
}

// Positions from engine games in which one move keeps the opponent from a win by threes
// and the move a strength would play without the feature named does not.
struct Defence {
    std::string feature;
    int size;
    std::string crosses;
    std::string noughts;
    Strength level;
    std::uint64_t nodes;
};

void PrintTo(const Defence& c, std::ostream* out) {
    *out << c.feature
         << BoardText(MakePosition(c.size, 5, Rule::LengthOrMore, c.crosses, c.noughts));
}

class SearchDefends : public testing::TestWithParam<Defence> {};

TEST_P(SearchDefends, LeavesTheOpponentNoWinByThreats) {
    const Defence& c = GetParam();
    const Position p = MakePosition(c.size, 5, Rule::LengthOrMore, c.crosses, c.noughts);
    Position waiting = p;
    waiting.sideToMove = Opponent(p.sideToMove);
    ASSERT_TRUE(HasThreatWin(waiting)) << "nothing to defend against in" << BoardText(p);
    const search::Outcome o = search::ChooseMove(
        p, c.level, search::Limits{std::chrono::milliseconds(0), c.nodes, 0}, {}, 1);
    EXPECT_FALSE(HasThreatWin(After(p, o.move)))
        << "after " << o.move.x << "," << o.move.y << " in" << BoardText(p);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, SearchDefends,
    testing::Values(
        // Crosses' row 10 is closed at 8,10; the noughts threaten a chain of threes through
        // the diagonals of 8,8. Only the root's filter of the moves that stop it finds 4,10.
        Defence{"root_defence_filter", 16, "8,7 5,10 6,10 7,10", "7,8 8,8 9,9 8,10", 4, 20000},
        // The noughts' 11,10 12,10 11,11 threaten a win by threes. With their open threes
        // answered at the horizon the crosses play 10,10, after which a search of 5 million
        // nodes finds the noughts no win to depth 12; without, they play 9,10, and the
        // noughts' three 13,10 in row 10 begins a win by threes.
        Defence{"answer_open_three_at_horizon", 16, "5,9 11,9 7,11", "11,10 12,10 11,11", 4, 20000},
        // The crosses threaten a win by fours. The one quiet move that stops it, 10,2,
        // loses to their threes; the noughts' four 12,1, which the check of the fours can
        // tell only as a delay, stops both. So the moves that hold against the fours are
        // checked against the threes too.
        Defence{"threes_checked_after_fours", 16,
                "9,8 7,5 10,4 8,5 6,8 10,6 9,7 4,7 7,8 9,3 12,3 8,9 11,7 5,5 3,10 5,9 13,8 7,12 "
                "13,5 14,3 10,10 13,6 12,6 6,4 12,4 3,8 9,2 8,3 11,3",
                "9,5 8,6 8,7 7,7 9,6 6,7 5,7 10,5 8,8 11,4 11,5 11,6 5,8 4,9 5,10 12,7 6,11 12,5 "
                "13,4 9,9 10,3 12,8 14,4 15,4 2,7 6,5 9,4 11,2",
                4, 20000},
        // The crosses threaten fours and threes. Three quiet moves stop the fours; 5,9 is
        // the one that does not also hold against the threes, though the first round of
        // their check leaves it undecided: the check goes on until it refutes it, and the
        // noughts' fours 7,7 and 7,5 are played instead.
        Defence{"threes_checked_past_one_round", 16, "7,10 8,10 5,8 7,11 6,8 5,11 6,11 5,10",
                "7,6 6,7 6,9 6,10 7,9 7,8 8,11", 4, 100000},
        // Every move of the noughts loses. The kept moves lose at depth 6, the best, 6,8,
        // to a win the crosses finish 13 plies later, too long for their threes; one other
        // move, 8,7, is left. Searched alone it would stop after one ply, whose score beats
        // any loss, though the crosses' threes then win in 7 plies. Searched beside 6,8,
        // it loses sooner.
        Defence{"search_the_rest_at_the_same_depth", 16, "10,4 10,6 12,6 9,7 10,7 12,7 12,8 10,10",
                "9,5 12,5 8,6 7,7 11,7 10,8 11,9", 4, 20000}),
    [](const testing::TestParamInfo<Defence>& info) { return info.param.feature; });

// When the search proves every move the defences kept lost, it searches the moves they
// left out unjudged too, and plays the loss put off longest, or no loss. Here the one kept
// move, 13,5, loses at depth 4; the search of the rest finds moves it does not see lost.
TEST(SearchTheRest, PutsOffTheLossOfTheKeptMoves) {
    const Position p = MakePosition(
        16, 5, Rule::LengthOrMore,
        "11,2 9,3 12,3 13,3 10,4 14,4 10,5 12,5 11,6 9,7 10,7 14,7 9,8 11,9 13,9 8,10 12,10",
        "10,3 9,4 11,4 12,4 13,4 11,5 10,6 11,7 12,7 13,7 10,8 12,8 8,9 9,9 10,9 12,9 10,10");
    const search::Outcome o =
        search::ChooseMove(p, 4, search::Limits{std::chrono::milliseconds(0), 150000, 0}, {}, 1);
    EXPECT_GT(o.score, -WinBound) << "played " << o.move.x << "," << o.move.y << BoardText(p);
}

// The score of an alpha-beta search of the side to move over the root moves given, to
// `depth`, with a node budget.
search::SearchResult SearchTo(const Position& p, const std::vector<int>& roots, int depth,
                              std::uint64_t nodes = 400000) {
    search::LineBoard board;
    EXPECT_TRUE(board.Setup(p));
    search::TranspositionTable table(1u << 20);
    search::Budget budget(nodes, {}, false, {});
    search::SearchSettings settings;
    settings.maxDepth = depth;
    search::AlphaBeta alphaBeta(board, table, budget, settings);
    return alphaBeta.Run(p.sideToMove, roots, search::Budget::Clock::now());
}

// The squares the player searches at the root of `p`, in the order of the move generation.
std::vector<int> CandidateSquares(const Position& p) {
    search::LineBoard board;
    EXPECT_TRUE(board.Setup(p));
    std::vector<search::ScoredMove> candidates;
    search::CandidateMoves(board, p.sideToMove, candidates);
    std::vector<int> squares;
    for (const search::ScoredMove& m : candidates) {
        squares.push_back(m.sq);
    }
    return squares;
}

// What a search one ply deep must see past its horizon: the reply that makes two winning
// squares, the four and open three pressed, the open three answered.
struct Horizon {
    std::string feature;
    std::string crosses;
    std::string noughts;
    std::string root; // the one root move searched
    int score;        // WinScore less the plies to the line, negative for a loss
};

void PrintTo(const Horizon& c, std::ostream* out) {
    *out << c.feature << ", root move " << c.root
         << BoardText(MakePosition(16, 5, Rule::LengthOrMore, c.crosses, c.noughts));
}

class SearchHorizon : public testing::TestWithParam<Horizon> {};

TEST_P(SearchHorizon, SeesTheWinOrLossOneMoveDeep) {
    const Horizon& c = GetParam();
    const Position p = MakePosition(16, 5, Rule::LengthOrMore, c.crosses, c.noughts);
    const auto [x, y] = search_test::Squares(c.root).front();
    const search::SearchResult r = SearchTo(p, {y * p.size + x}, 1);
    EXPECT_EQ(r.score, c.score) << "after " << c.root << " in" << BoardText(p);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, SearchHorizon,
    testing::Values(
        // The noughts' open three becomes an open four after any move far away.
        Horizon{"opponent_makes_two_winning_squares", "2,2 13,2 2,13", "6,7 7,7 8,7", "1,14",
                -(WinScore - 4)},
        // 8,5 makes the noughts' four in row 5 (closed at 4,5) and open three in column 8:
        // the block of the four leaves the three to become an open four.
        Horizon{"opponent_presses_four_three", "4,5 0,0 15,0 0,15 15,15", "5,5 6,5 7,5 8,6 8,7",
                "13,13", -(WinScore - 6)},
        // 7,5 makes two open threes, row 5 and column 7: each answer leaves the other.
        Horizon{"open_three_answered", "5,5 6,5 7,6 7,7", "0,15 15,0 15,15 0,0", "7,5",
                WinScore - 5}),
    [](const testing::TestParamInfo<Horizon>& info) { return info.param.feature; });

// A pass searched shallower cuts off the nodes where the opponent gets nowhere even moving
// twice, so the search goes deeper within a budget. Here, from an engine game (crosses to
// move), it completes depth 7 within the budget and sees the crosses' win by 11,8, which a
// search of 5 million nodes confirms; without the pass it ends at depth 6 on 12,6, a move
// that wins too but whose win it does not see.
TEST(SearchPass, ReachesAWinWithFewerNodes) {
    const Position p =
        MakePosition(16, 5, Rule::LengthOrMore, "9,6 10,6 10,7 10,8 7,9", "8,6 6,7 9,7 10,9 7,11");
    const search::SearchResult r =
        SearchTo(p, CandidateSquares(p), search::SearchSettings{}.maxDepth, 100000);
    EXPECT_GE(r.score, WinBound) << "depth " << r.depth << BoardText(p);
    EXPECT_EQ(r.move, 8 * p.size + 11) << BoardText(p);
}

// From its third iteration the root searches a window around the last score, so that an
// iteration whose best move holds costs fewer nodes. In this position from an engine game
// (noughts to move) the search with the window reaches depth 8 within the budget and plays
// 13,8, which a search of 5 million nodes plays too; without it, it ends at depth 7 on
// 11,9, after which such a search finds the crosses' win.
TEST(SearchAspiration, GoesDeeperWithinABudget) {
    const Position p =
        MakePosition(16, 5, Rule::LengthOrMore, "9,4 8,5 9,6 10,6 11,6 12,6 12,7 10,10",
                     "8,3 8,4 11,5 8,6 13,6 10,7 9,9", "", Noughts);
    const search::SearchResult r =
        SearchTo(p, CandidateSquares(p), search::SearchSettings{}.maxDepth, 100000);
    EXPECT_GE(r.depth, 8) << BoardText(p);
    EXPECT_EQ(r.move, 8 * p.size + 13) << "depth " << r.depth << BoardText(p);
}

// A move that fails high above the window is the answer at once; when the budget ends
// the wider search of it, the answer carries that move's lower bound, and the root's
// table entry says so. Here (crosses to move, from an engine game) 9,9 fails high with a
// win, which a search of 5 million nodes confirms, within the budget that cuts off its
// re-search: the last iteration's answer, 7,8 with no win, would hide it, and after 7,8
// a search of 5 million nodes finds the noughts' win.
TEST(SearchAspiration, AMoveThatFailsHighKeepsItsScore) {
    const Position p =
        MakePosition(16, 5, Rule::LengthOrMore, "5,8 7,9 7,10 8,10", "11,6 10,7 6,8 8,11");
    search::LineBoard board;
    ASSERT_TRUE(board.Setup(p));
    search::TranspositionTable table(1u << 20);
    search::Budget budget(20000, {}, false, {});
    search::AlphaBeta alphaBeta(board, table, budget, search::SearchSettings{});
    const search::SearchResult r =
        alphaBeta.Run(p.sideToMove, CandidateSquares(p), search::Budget::Clock::now());
    EXPECT_EQ(r.move, 9 * p.size + 9) << BoardText(p);
    EXPECT_GE(r.score, WinBound) << "depth " << r.depth << BoardText(p);
    const search::TableEntry* e = table.Probe(search::TableKey(board, p.sideToMove));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Kind(), search::Bound::Lower);
    EXPECT_EQ(e->move, r.move);
}

// After each iteration the root tries its other moves in the order of the work their
// refutation took, so that a move hard to refute is searched early. In these positions
// from engine games (noughts to move), within the budget, the search then plays the
// better move by a deeper search: in the first 7,8, which a search of 5 million nodes
// proves a win, where the order of the move generation plays 3,10, after which a search
// of 5 million nodes finds no win; in the second 8,8, which a search of 5 million nodes
// plays too and scores 18537 for the noughts, where that order plays 7,8, after which
// such a search scores -457 for them.
TEST(SearchRootOrder, TriesTheMovesHardestToRefuteFirst) {
    struct Case {
        const char* crosses;
        const char* noughts;
        const char* best;
    };
    for (const Case& c : {
             Case{"7,6 4,7 6,8 5,9 9,9 6,10 5,11 7,12", "7,7 5,8 4,9 6,9 7,9 8,10 7,11", "7,8"},
             Case{"3,8 6,8 9,8 5,9 6,9 11,9 4,10 9,10 7,11 10,11 6,12 8,12 3,13 4,13 8,13 5,14",
                  "7,7 4,9 8,9 5,10 6,10 7,10 5,11 6,11 8,11 9,11 3,12 4,12 5,12 9,12 9,14", "8,8"},
         }) {
        const Position p =
            MakePosition(16, 5, Rule::LengthOrMore, c.crosses, c.noughts, "", Noughts);
        const search::SearchResult r =
            SearchTo(p, CandidateSquares(p), search::SearchSettings{}.maxDepth, 100000);
        const auto [x, y] = search_test::Squares(c.best).front();
        EXPECT_EQ(r.move, y * p.size + x) << "played " << r.move % p.size << "," << r.move / p.size
                                          << " at depth " << r.depth << BoardText(p);
    }
}

// A loss is scored only when every move loses, not only the best `width` of them. In this
// position from an engine game (noughts to move), a search that looked no further than
// the best moves of each node found the crosses' every answer to 7,10 lost somewhere in
// its line, took 7,10 for a win and stopped deepening; another answer holds there.
TEST(SearchWidth, ScoresALossOnlyWhenEveryMoveLoses) {
    const Position p = MakePosition(
        16, 5, Rule::LengthOrMore, "6,8 6,9 7,9 9,9 11,9 5,10 6,10 11,10 3,11 8,11 10,11 8,12 4,13",
        "6,6 8,8 8,9 4,10 9,10 10,10 4,11 6,11 7,11 9,11 5,12 9,12", "", Noughts);
    const search::Outcome o =
        search::ChooseMove(p, 4, search::Limits{std::chrono::milliseconds(0), 200000, 0}, {}, 1);
    EXPECT_LT(o.score, WinBound) << "played " << o.move.x << "," << o.move.y << BoardText(p);
}

// A win the search finds deep in the tree and reads back from the table at another ply
// keeps its distance from the position it was stored for. In this position from an engine
// game (crosses to move), where the threat search finds no win, crosses win by 6,8 on their
// sixth move, 11 plies, and in no fewer: a full-width search of every move and every reply
// finds no win in 9 plies and this one in 11. The search finds it in its sixth iteration
// and scores it so; a win read back with its distance's sign turned, or with its distance
// left uncorrected, is taken for one of 9 plies, which no move has.
TEST(SearchTable, ReadsAWinBackAtItsDistance) {
    const Position p = MakePosition(16, 5, Rule::LengthOrMore, "9,6 10,9 8,8 10,8 11,7 9,7 4,7",
                                    "8,6 8,7 7,7 10,7 5,7 6,7 9,5");
    const search::SearchResult r =
        SearchTo(p, CandidateSquares(p), search::SearchSettings{}.maxDepth, 20000);
    EXPECT_EQ(r.score, WinScore - 11) << "played " << r.move % p.size << "," << r.move / p.size
                                      << " at depth " << r.depth << BoardText(p);
}

// Under renju the side the rule binds may not play its forbidden squares at any node, and
// both sides' searches count on it: the bound side gives up a win that needs one, and the
// other wins by a four whose one block is one.
struct RenjuNode {
    std::string feature;
    std::string crosses;
    std::string noughts;
    int renjuSide; // 0: the same position without renju
    int toMove;
    std::string root; // the one root move searched
    int depth;
    int score; // 0: neither a win nor a loss
};

Position RenjuPosition(const RenjuNode& c) {
    Position p = MakePosition(16, 5, Rule::LengthOrMore, c.crosses, c.noughts, "", c.toMove);
    p.renjuSide = c.renjuSide;
    return p;
}

void PrintTo(const RenjuNode& c, std::ostream* out) {
    *out << c.feature << ", root move " << c.root << BoardText(RenjuPosition(c));
}

class SearchRenju : public testing::TestWithParam<RenjuNode> {};

TEST_P(SearchRenju, KeepsTheBoundSideOffItsForbiddenSquares) {
    const RenjuNode& c = GetParam();
    const Position p = RenjuPosition(c);
    const auto [x, y] = search_test::Squares(c.root).front();
    const search::SearchResult r = SearchTo(p, {y * p.size + x}, c.depth);
    if (c.score == 0) {
        EXPECT_LT(std::abs(r.score), WinBound) << "after " << c.root << " in" << BoardText(p);
    } else {
        EXPECT_EQ(r.score, c.score) << "after " << c.root << " in" << BoardText(p);
    }
}

// The noughts' stone on 6,3 would make six in row 3; the crosses' 6,7 makes a four whose one
// block is 6,3. Row 8 and column 6 of the crosses' meet on 6,8 in two fours.
constexpr const char* BlockedBySix = "6,4 6,5 6,6";
constexpr const char* SixOnTheBlock = "6,2 6,8 3,3 4,3 5,3 7,3 8,3";
constexpr const char* DoubleFour = "3,8 4,8 5,8 6,5 6,6 6,7 10,12 11,12 12,12";
constexpr const char* DoubleFourClosed = "2,8 6,4 9,12";

INSTANTIATE_TEST_SUITE_P(
    Positions, SearchRenju,
    testing::Values(
        // After any far move of the noughts, the crosses' four wins: its block is forbidden.
        RenjuNode{"four_whose_block_is_forbidden", BlockedBySix, SixOnTheBlock, Noughts, Noughts,
                  "14,14", 2, -(WinScore - 4)},
        RenjuNode{"four_whose_block_is_forbidden_free", BlockedBySix, SixOnTheBlock, 0, Noughts,
                  "14,14", 2, 0},
        // The crosses' four 10,12 to 13,12 is blocked, and then their double four on 6,8
        // would win: bound by renju, they may not play it below the root.
        RenjuNode{"double_four_below_the_root", DoubleFour, DoubleFourClosed, Crosses, Crosses,
                  "13,12", 1, 0},
        RenjuNode{"double_four_below_the_root_free", DoubleFour, DoubleFourClosed, 0, Crosses,
                  "13,12", 1, WinScore - 5}),
    [](const testing::TestParamInfo<RenjuNode>& info) { return info.param.feature; });

// The whole player, the noughts bound by renju: the crosses, to move, win by the four whose
// block is forbidden instead of blocking the noughts' six, which is no win for them; without
// renju they must block it.
TEST(SearchRenjuPlayer, WinsByAFourWhoseBlockIsForbidden) {
    for (const int renjuSide : {int{Noughts}, 0}) {
        SCOPED_TRACE(renjuSide != 0 ? "renju" : "five or more");
        Position p =
            MakePosition(16, 5, Rule::LengthOrMore, BlockedBySix, SixOnTheBlock, "", Crosses);
        p.renjuSide = renjuSide;
        const search::Outcome o = search::ChooseMove(
            p, search::MaxLevel, search::Limits{std::chrono::milliseconds(0), 20000, 0}, {}, 1);
        EXPECT_EQ(o.move.x, 6) << BoardText(p);
        EXPECT_EQ(o.move.y, renjuSide != 0 ? 7 : 3) << BoardText(p);
        if (renjuSide != 0) {
            EXPECT_GE(o.score, WinBound);
        }
    }
}

// The bound side's forbidden square (a double three on 5,5) is no move of its and worth
// nothing to it in the evaluation; the other side may play it.
TEST(SearchRenjuBoard, ForbiddenSquareIsNoMoveAndWorthNothing) {
    Position p =
        MakePosition(16, 5, Rule::LengthOrMore, "5,3 5,4 3,5 4,5", "12,12 13,12", "", Crosses);
    search::LineBoard free;
    ASSERT_TRUE(free.Setup(p));
    p.renjuSide = Crosses;
    search::LineBoard renju;
    ASSERT_TRUE(renju.Setup(p));
    const int banned = 5 * 16 + 5;
    ASSERT_TRUE(search::IsForbidden(renju, Crosses, banned));
    EXPECT_FALSE(search::IsForbidden(free, Crosses, banned));
    EXPECT_FALSE(search::IsForbidden(renju, Noughts, banned));
    const auto listed = [&](const search::LineBoard& board, Side side) {
        std::vector<search::ScoredMove> moves;
        search::CandidateMoves(board, side, moves);
        return std::any_of(moves.begin(), moves.end(),
                           [&](const search::ScoredMove& m) { return m.sq == banned; });
    };
    EXPECT_FALSE(listed(renju, Crosses));
    EXPECT_TRUE(listed(free, Crosses));
    EXPECT_TRUE(listed(renju, Noughts));
    EXPECT_LT(search::Evaluate(renju, Crosses), search::Evaluate(free, Crosses));
    EXPECT_GT(search::Evaluate(renju, Noughts), search::Evaluate(free, Noughts));
}

// The bound side's two winning squares at once only by a forbidden double four (6,8) are no
// threat the other side must answer; without renju they are.
TEST(SearchRenjuBoard, AThreatOnlyOnForbiddenSquaresIsNone) {
    for (const int renjuSide : {int{Crosses}, 0}) {
        SCOPED_TRACE(renjuSide != 0 ? "renju" : "five or more");
        Position p = MakePosition(16, 5, Rule::LengthOrMore, "3,8 4,8 5,8 6,5 6,6 6,7", "2,8 6,4",
                                  "", Noughts);
        p.renjuSide = renjuSide;
        search::LineBoard board;
        ASSERT_TRUE(board.Setup(p));
        std::vector<search::ScoredMove> moves;
        EXPECT_EQ(search::ThreatDefences(board, Noughts, moves), renjuSide == 0);
    }
}

} // namespace
