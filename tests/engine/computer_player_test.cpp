#include "board_fixture.h"
#include "computer_player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Squares = std::vector<std::pair<int, int>>;

struct MoveCase {
    std::string name;
    Squares crosses;
    Squares noughts;
    int side; // side to play
    int n;
    int x, y; // expected square
};

class ComputerChoice : public testing::TestWithParam<MoveCase> {};

TEST_P(ComputerChoice, PlaysTheExpectedSquare) {
    const MoveCase& c = GetParam();
    TestBoard b;
    for (const auto& [x, y] : c.crosses) {
        b.cells[y][x] = 1;
    }
    for (const auto& [x, y] : c.noughts) {
        b.cells[y][x] = 2;
    }
    const TestBoard before = b;
    int x = -1;
    int y = -1;
    ASSERT_TRUE(FindComputerMove(b.cells, c.side, c.n, x, y));
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_TRUE(b == before) << "the search left a stone behind";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComputerChoice,
    testing::Values(
        // One stone: the nearest square of the first stretch through it.
        MoveCase{"centre_block", {{7, 7}}, {}, 2, 5, 6, 6},
        MoveCase{"centre_extend", {{7, 7}}, {}, 1, 5, 8, 8},
        MoveCase{"corner", {{0, 0}}, {}, 2, 5, 0, 1},
        // The longer line is blocked at its first end.
        MoveCase{"block_three", {{5, 5}, {6, 5}, {7, 5}}, {{6, 6}, {7, 6}}, 2, 5, 4, 5},
        // Equal lines: the mover's own is extended at its last end.
        MoveCase{"own_noughts", {{5, 5}, {6, 5}, {7, 5}}, {{5, 9}, {6, 9}, {7, 9}}, 2, 5, 8, 9},
        MoveCase{"own_crosses", {{5, 5}, {6, 5}, {7, 5}}, {{5, 9}, {6, 9}, {7, 9}}, 1, 5, 8, 5},
        MoveCase{
            "wins", {{3, 8}, {4, 8}, {5, 8}, {6, 8}}, {{3, 3}, {4, 3}, {5, 3}, {6, 3}}, 2, 5, 7, 3},
        // A gap is filled where it joins the longest run.
        MoveCase{"gap", {{2, 0}, {3, 0}, {5, 0}, {6, 0}}, {}, 2, 5, 4, 0},
        // Stones counted over a long stretch with gaps outweigh a shorter solid run;
        // every gap gives a run of three: first for the opponent's line, last for one's own.
        MoveCase{
            "sparse_block", {{0, 0}, {2, 0}, {4, 0}, {6, 0}}, {{0, 5}, {1, 5}, {2, 5}}, 2, 5, 1, 0},
        MoveCase{
            "sparse_own", {{0, 0}, {2, 0}, {4, 0}, {6, 0}}, {{0, 5}, {1, 5}, {2, 5}}, 1, 5, 5, 0},
        // On a rising diagonal the stretch runs up to the right, and so do its ties.
        MoveCase{"rising_own", {{2, 9}, {4, 7}, {6, 5}, {8, 3}}, {}, 1, 5, 7, 4},
        MoveCase{"rising_block", {{2, 9}, {4, 7}, {6, 5}, {8, 3}}, {}, 2, 5, 3, 8},
        // Only whole lines fit a row of 16; the nought blocks column 5.
        MoveCase{"length16_noughts", {{5, 2}}, {{5, 9}}, 2, 16, 6, 9},
        MoveCase{"length16_crosses", {{5, 2}}, {{5, 9}}, 1, 16, 6, 2}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST(ComputerChoice, NothingToAimAt) {
    int x = -7;
    int y = -7;
    TestBoard empty;
    EXPECT_FALSE(FindComputerMove(empty.cells, 1, 5, x, y));
    EXPECT_EQ(x, -7);
    EXPECT_EQ(y, -7);

    // Every whole line that holds a stone holds both sides: no row of 16 can be made.
    TestBoard mixed;
    mixed.Put(1, {{1, 4}, {2, 5}}).Put(2, {{2, 4}, {1, 5}});
    EXPECT_FALSE(FindComputerMove(mixed.cells, 2, 16, x, y));
    EXPECT_TRUE(FindComputerMove(mixed.cells, 2, 5, x, y));
}

TEST(ChooseInStretch, WestwardStretchTies) {
    // Crosses on 2, 3, 6, 7 of row 0, scanned from the right edge: every gap next to
    // them makes a run of three, met in the order 8, 5, 4, 1.
    TestBoard b{"..XX..XX"};
    const Stretch s = ScanStretch(b.cells, 15, 0, 1);
    ASSERT_EQ(s.stones, 4);
    ASSERT_EQ(s.endX, 0);
    int x = -1;
    int y = -1;
    ASSERT_TRUE(ChooseInStretch(b.cells, s, 1, x, y));
    EXPECT_EQ(x, 1) << "own stretch: the last of the equals";
    ASSERT_TRUE(ChooseInStretch(b.cells, s, 2, x, y));
    EXPECT_EQ(x, 8) << "opponent's stretch: the first of the equals";
    EXPECT_EQ(y, 0);
}

TEST(ComputerChoice, SearchLeavesRandomBoardsUnchanged) {
    std::srand(12345);
    for (int round = 0; round < 200; ++round) {
        TestBoard b;
        const int stones = std::rand() % 120;
        for (int i = 0; i < stones; ++i) {
            b.cells[std::rand() % 16][std::rand() % 16] = static_cast<std::uint8_t>(1 + i % 2);
        }
        const TestBoard before = b;
        int x = -1;
        int y = -1;
        if (FindComputerMove(b.cells, 1 + round % 2, 5 + round % 12, x, y)) {
            EXPECT_EQ(before.cells[y][x], 0) << "round " << round;
        }
        EXPECT_TRUE(b == before) << "round " << round;
    }
}

TEST(RunIfPlayed, MeasuresTheLineThroughTheSquare) {
    const TestBoard b0{"XX.XX..O"};
    TestBoard b = b0;
    const Stretch s = ScanStretch(b.cells, 0, 0, 6);
    ASSERT_EQ(s.stones, 4);
    const ::Run r = RunIfPlayed(b.cells, s, 2, 0);
    EXPECT_EQ(r.length, 5);
    EXPECT_EQ(r.startX, 0);
    EXPECT_EQ(r.endX, 4);
    EXPECT_EQ(RunIfPlayed(b.cells, s, 1, 0).length, 0); // occupied
    EXPECT_EQ(RunIfPlayed(b.cells, s, 5, 0).length, 3);
    EXPECT_TRUE(b == b0);
}

} // namespace
