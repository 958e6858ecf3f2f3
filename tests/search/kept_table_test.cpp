// The transposition table kept from move to move: how its entries age and give way, that a
// search from a cleared table is the search from a fresh one, and what a kept one gives.
#include "alpha_beta.h"
#include "evaluation.h"
#include "line_board.h"
#include "move_generation.h"
#include "player.h"
#include "position_text.h"
#include "transposition_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

namespace {

using search::Bound;
using search::Rule;
using search::TranspositionTable;

constexpr std::uint64_t Rules = 7;
constexpr std::uint64_t Key = 0x1234;
constexpr std::uint64_t OtherKey = Key + (1u << 20); // the same slot in a small table

// What the slot of Key holds after storing `first`, beginning `searches` new searches, and
// storing `second`.
struct Stored {
    std::uint64_t key;
    int depth;
    Bound bound;
};
struct AgingCase {
    const char* name;
    Stored first;
    int searches;
    Stored second;
    std::uint64_t kept; // the key found in the slot afterwards
};

class TableAging : public testing::TestWithParam<AgingCase> {};

TEST_P(TableAging, KeepsTheDeeperResultOfASearchAndLetsOldOnesGo) {
    const AgingCase& c = GetParam();
    TranspositionTable table(1 << 16);
    table.BeginSearch(Rules);
    table.Store(c.first.key, 1, 10, c.first.depth, c.first.bound);
    for (int i = 0; i < c.searches; ++i) {
        table.BeginSearch(Rules);
    }
    table.Store(c.second.key, 2, 20, c.second.depth, c.second.bound);
    const std::uint64_t other = c.kept == Key ? OtherKey : Key;
    EXPECT_EQ(table.Probe(other), nullptr);
    const search::TableEntry* e = table.Probe(c.kept);
    ASSERT_NE(e, nullptr);
    const bool second = c.kept == c.second.key && c.second.depth == e->depth;
    EXPECT_EQ(e->move, second ? 20 : 10);
    EXPECT_EQ(e->Generation(), table.Generation()) << "a kept entry is the search's own";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableAging,
    testing::Values(AgingCase{"deeper_of_this_search_stays",
                              {Key, 9, Bound::Lower},
                              0,
                              {OtherKey, 2, Bound::Exact},
                              Key},
                    AgingCase{"a_little_deeper_gives_way",
                              {Key, 4, Bound::Lower},
                              0,
                              {OtherKey, 2, Bound::Exact},
                              OtherKey},
                    AgingCase{"deeper_of_an_old_search_gives_way",
                              {Key, 9, Bound::Lower},
                              1,
                              {OtherKey, 2, Bound::Upper},
                              OtherKey},
                    AgingCase{"old_deeper_bound_of_the_same_position_stays",
                              {Key, 9, Bound::Lower},
                              3,
                              {Key, 2, Bound::Upper},
                              Key},
                    AgingCase{"exact_result_of_the_same_position_replaces",
                              {Key, 9, Bound::Lower},
                              0,
                              {Key, 2, Bound::Exact},
                              Key},
                    // The generation counts round: an entry 64 searches old is still old.
                    AgingCase{"very_old_gives_way",
                              {Key, 9, Bound::Lower},
                              64,
                              {OtherKey, 2, Bound::Upper},
                              OtherKey}),
    [](const testing::TestParamInfo<AgingCase>& info) { return info.param.name; });

TEST(TableClearing, OnOtherRulesAndOnAnotherSize) {
    TranspositionTable table(1 << 16);
    table.BeginSearch(Rules);
    table.Store(Key, 1, 10, 3, Bound::Exact);
    table.BeginSearch(Rules);
    EXPECT_NE(table.Probe(Key), nullptr) << "the same rules keep the entries";
    table.Resize(1 << 16);
    EXPECT_NE(table.Probe(Key), nullptr) << "the same size keeps them";
    table.BeginSearch(Rules + 1);
    EXPECT_EQ(table.Probe(Key), nullptr) << "other rules clear the table";

    table.Store(Key, 1, 10, 3, Bound::Exact);
    table.Resize(1 << 17);
    EXPECT_EQ(table.Bytes(), std::size_t{1} << 17);
    EXPECT_EQ(table.Probe(Key), nullptr) << "another size clears it";

    table.Store(Key, 1, 10, 3, Bound::Exact);
    table.Clear();
    EXPECT_EQ(table.Probe(Key), nullptr);
}

// A 16 x 16 position of `stones` random stones near the centre.
search::Position NearCentre(std::mt19937& random, int stones) {
    search::Position p = search_test::MakePosition(16, 5, Rule::LengthOrMore, "", "");
    for (int i = 0; i < stones; ++i) {
        std::size_t sq = 0;
        do {
            sq = (4 + random() % 8) * 16 + 4 + random() % 8;
        } while (p.cells[sq] != search::Empty);
        p.cells[sq] = static_cast<std::uint8_t>(1 + i % 2);
    }
    p.sideToMove = BothSides[stones % 2];
    return p;
}

void ExpectSame(const search::Outcome& a, const search::Outcome& b) {
    EXPECT_EQ(a.move.x, b.move.x);
    EXPECT_EQ(a.move.y, b.move.y);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.depth, b.depth);
    EXPECT_EQ(a.nodes, b.nodes);
}

// The tests of the search pin its behaviour from a fresh table; a table that is kept but
// cleared gives the same search, whatever it held before.
TEST(KeptTable, ClearedPlaysAsAFreshTable) {
    std::mt19937 random(3);
    TranspositionTable kept(1 << 20);
    for (const Strength level : {Strength(2), Strength(3), Strength(4)}) {
        for (int i = 0; i < 2; ++i) {
            const search::Position p = NearCentre(random, 6 + 7 * i);
            search::Limits limits{{}, 4000, 1 << 20};
            const search::Outcome fresh = search::ChooseMove(p, level, limits, {}, 9);
            limits.table = &kept;
            search::ChooseMove(NearCentre(random, 12), level, limits, {}, 9); // fills it
            kept.Clear();
            ExpectSame(search::ChooseMove(p, level, limits, {}, 9), fresh);
        }
    }
}

// What the last search learned is not lost: the same position searched again with half
// the budget looks as deep.
TEST(KeptTable, AnswersARepeatedPositionWithHalfTheNodes) {
    // Quiet positions of a game's opening: no threat to look for, so the budget goes to the
    // alpha-beta search.
    const char* const moves[] = {"9,8 9,5 7,5 10,6 11,7 10,5 10,4 11,6",
                                 "9,8 9,5 7,5 10,6 11,7 10,5 10,4 11,6 12,7 11,5"};
    for (const char* const game : moves) {
        search::Position p = search_test::MakePosition(16, 5, Rule::LengthOrMore, "", "");
        int i = 0;
        for (const auto& [x, y] : search_test::Squares(game)) {
            p.cells[static_cast<std::size_t>(y * 16 + x)] = static_cast<std::uint8_t>(1 + i++ % 2);
        }
        TranspositionTable kept(1 << 20);
        search::Limits limits{{}, 12000, 1 << 20, &kept};
        const search::Outcome first = search::ChooseMove(p, search::MaxLevel, limits, {}, 4);
        limits.nodes /= 2;
        const search::Outcome again = search::ChooseMove(p, search::MaxLevel, limits, {}, 4);
        ASSERT_GT(first.depth, 0) << game;
        EXPECT_GE(again.depth, first.depth) << game;
    }
}

// The alpha-beta search alone, for the side to move, over the candidate moves.
search::SearchResult RunAlphaBeta(search::LineBoard& board, Side side, TranspositionTable& table) {
    std::vector<search::ScoredMove> moves;
    search::CandidateMoves(board, side, moves);
    std::vector<int> roots;
    for (const search::ScoredMove& m : moves) {
        roots.push_back(m.sq);
    }
    search::Budget budget(200000, {}, false, {});
    table.BeginSearch(Rules);
    search::AlphaBeta search(board, table, budget, search::SearchSettings{});
    return search.Run(side, roots, search::Budget::Clock::now());
}

// A win found at a distance is the same win two plies nearer after the moves of its line,
// read from a kept table as from a fresh one: the table's scores count from their node,
// not from the root of the search that stored them.
TEST(KeptTable, KeepsTheDistanceOfAWinAcrossMoves) {
    search::LineBoard board;
    ASSERT_TRUE(board.Setup(search_test::MakePosition(
        16, 5, Rule::LengthOrMore, search_test::Vcf5Crosses, search_test::Vcf5Noughts)));
    TranspositionTable kept(1 << 20);
    search::SearchResult before = RunAlphaBeta(board, Crosses, kept);
    ASSERT_GE(before.score, search::WinBound);
    bool read = false;
    for (int move = 1; !board.HasWinningSquare(Crosses); ++move) {
        board.Play(before.move, Crosses);
        // The node one ply down, where it was stored (the last plies end before the table),
        // holds its score as a search from there finds it.
        const search::TableEntry* entry = kept.Probe(search::TableKey(board, Noughts));
        const std::optional<search::TableEntry> stored =
            entry != nullptr ? std::optional(*entry) : std::nullopt;
        const search::SearchResult defence = RunAlphaBeta(board, Noughts, kept);
        EXPECT_EQ(defence.score, -(before.score + 1)) << move;
        if (stored) {
            EXPECT_EQ(stored->score, defence.score) << move;
            read = true;
        }
        board.Play(defence.move, Noughts);
        const search::SearchResult after = RunAlphaBeta(board, Crosses, kept);
        TranspositionTable fresh(1 << 20);
        EXPECT_EQ(after.score, RunAlphaBeta(board, Crosses, fresh).score) << move;
        EXPECT_EQ(after.score, before.score + 2) << move;
        before = after;
    }
    EXPECT_TRUE(read);
}

} // namespace
