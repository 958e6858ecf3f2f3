#include "board_fixture.h"
#include "line_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

TEST(Directions, TableAndInverse) {
    const int steps[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    for (int d = 0; d < 8; ++d) {
        EXPECT_EQ(DirStepX(d), steps[d][0]) << d;
        EXPECT_EQ(DirStepY(d), steps[d][1]) << d;
        EXPECT_EQ(DirIndex(steps[d][0], steps[d][1]), d) << d;
    }
    for (const int d : {-1, 8, 100}) {
        EXPECT_EQ(DirStepX(d), 0);
        EXPECT_EQ(DirStepY(d), 0);
    }
    EXPECT_EQ(DirIndex(0, 0), 7);
    EXPECT_EQ(DirIndex(2, 0), 7);
    EXPECT_EQ(DirIndex(-1, 0), 1);
}

struct StretchCase {
    const char* row; // row 0 of the board
    int x;
    int d;
    int side, stones, length, endX;
};

class ScanStretchRow : public testing::TestWithParam<StretchCase> {};

TEST_P(ScanStretchRow, FromTheStartSquare) {
    const StretchCase& c = GetParam();
    const TestBoard b{c.row};
    const Stretch s = ScanStretch(b.cells, c.x, 0, c.d);
    EXPECT_EQ(s.startX, c.x);
    EXPECT_EQ(s.startY, 0);
    EXPECT_EQ(s.stones, c.stones);
    EXPECT_EQ(s.length, c.length);
    if (c.stones > 0) {
        EXPECT_EQ(s.side, c.side);
        EXPECT_EQ(s.endX, c.endX);
        EXPECT_EQ(s.endY, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScanStretchRow,
                         testing::Values(
                             // The other side's stone ends the stretch.
                             StretchCase{"XX.O", 0, 6, 1, 2, 3, 2},
                             // Empty squares are passed over up to the first stone.
                             StretchCase{"..O.OX", 0, 6, 2, 2, 5, 4},
                             // No stone up to the edge: no stretch, the empties still counted.
                             StretchCase{"", 0, 6, 0, 0, 16, 0}, StretchCase{"", 3, 1, 0, 0, 4, 0},
                             // Ends at the edge with gaps inside.
                             StretchCase{"..........X.X..X", 9, 6, 1, 3, 7, 15},
                             // Westward from the right edge.
                             StretchCase{"O..X..X", 15, 1, 1, 2, 15, 1},
                             // Starting on a stone.
                             StretchCase{"0000", 0, 6, 2, 4, 16, 15},
                             // Straight into the edge: only the start square.
                             StretchCase{"X", 0, 1, 1, 1, 1, 0}));

TEST(ScanStretch, VerticalAndDiagonal) {
    TestBoard b;
    b.Put(1, {{4, 4}, {5, 5}, {7, 7}}).Put(2, {{8, 8}});
    const Stretch diag = ScanStretch(b.cells, 2, 2, 7);
    EXPECT_EQ(diag.side, 1);
    EXPECT_EQ(diag.stones, 3);
    EXPECT_EQ(diag.length, 6); // (2,2) to (7,7)
    EXPECT_EQ(diag.endX, 7);
    EXPECT_EQ(diag.endY, 7);

    const Stretch up = ScanStretch(b.cells, 4, 15, 3);
    EXPECT_EQ(up.stones, 1);
    EXPECT_EQ(up.length, 16);
    EXPECT_EQ(up.endY, 0);
}

TEST(ScanStretch, OutsideOrBadDirectionGivesNothing) {
    const TestBoard b{"XXXX"};
    for (const auto& [x, y, d] : {std::tuple{-1, 0, 6}, {16, 0, 1}, {0, 16, 3}, {0, 0, 8}}) {
        const Stretch s = ScanStretch(b.cells, x, y, d);
        EXPECT_EQ(s.stones, 0);
        EXPECT_EQ(s.length, 0);
    }
}

TEST(BestStretchAt, NeedsRoomAndAnEmptySquare) {
    // Row 0 from (0, 0) eastward; the vertical and diagonal from there hold one stone.
    const struct {
        const char* row;
        int n;
        int stones;
    } cases[] = {
        {"XXX.O", 5, 1}, // length 4 is too short for a row of 5
        {"XXX.O", 4, 3}, // but fits a row of 4
        {"XXXXO", 4, 1}, // every square of it holds a stone
        {"XXXX.", 5, 4}, // room and one empty square
    };
    for (const auto& c : cases) {
        const TestBoard b{c.row};
        EXPECT_EQ(BestStretchAt(b.cells, 0, 0, c.n).stones, c.stones) << c.row << " n=" << c.n;
    }
    EXPECT_EQ(BestStretchAt(TestBoard{"XXXX."}.cells, -1, 0, 5).stones, 0);
}

TEST(BestStretchAt, TiesKeepTheLowerDirection) {
    // From (5, 5): one cross up-left (dir 0) and one nought down-right (dir 7).
    TestBoard b;
    b.Put(1, {{4, 4}}).Put(2, {{6, 6}});
    const Stretch s = BestStretchAt(b.cells, 5, 5, 5);
    EXPECT_EQ(s.stones, 1);
    EXPECT_EQ(s.side, 1);
    EXPECT_EQ(s.endX, 0); // the stretch goes on over the empty squares to the corner
}

TEST(BestStretch, MostStonesThenPreferredSideThenScanOrder) {
    // Two crosses in column 2, two noughts in column 9: equal stones.
    TestBoard b;
    b.Put(1, {{2, 3}, {2, 4}}).Put(2, {{9, 3}, {9, 4}});
    const Stretch forCrosses = BestStretch(b.cells, 5, 1);
    EXPECT_EQ(forCrosses.side, 1);
    EXPECT_EQ(forCrosses.stones, 2);
    const Stretch forNoughts = BestStretch(b.cells, 5, 2);
    EXPECT_EQ(forNoughts.side, 2);
    EXPECT_EQ(forNoughts.stones, 2);
    // The first found: column 9, row 0, straight down.
    EXPECT_EQ(forNoughts.startX, 9);
    EXPECT_EQ(forNoughts.startY, 0);
    EXPECT_EQ(forNoughts.endY, 15);

    // A third cross outweighs the preference.
    b.Put(1, {{2, 6}});
    EXPECT_EQ(BestStretch(b.cells, 5, 2).side, 1);
    EXPECT_EQ(BestStretch(b.cells, 5, 2).stones, 3);

    EXPECT_EQ(BestStretch(TestBoard{}.cells, 5, 1).stones, 0);
}

TEST(Runs, ScanAndLongest) {
    TestBoard b;
    b.Put(1, {{3, 5}, {4, 5}, {5, 5}}).Put(2, {{6, 5}});
    const ::Run r = ScanRun(b.cells, 3, 5, 6);
    EXPECT_EQ(r.side, 1);
    EXPECT_EQ(r.length, 3);
    EXPECT_EQ(r.endX, 5);
    EXPECT_EQ(ScanRun(b.cells, 0, 0, 6).length, 0);
    EXPECT_EQ(ScanRun(b.cells, 16, 5, 6).length, 0);

    const ::Run at = LongestRunAt(b.cells, 5, 5);
    EXPECT_EQ(at.length, 3);
    EXPECT_EQ(at.endX, 3); // westward, direction 1, is the first of that length

    const ::Run longest = LongestRun(b.cells);
    EXPECT_EQ(longest.startX, 3);
    EXPECT_EQ(longest.endX, 5);
    EXPECT_EQ(longest.length, 3);

    ::Run none;
    EXPECT_EQ(LongestRun(TestBoard{}.cells).length, 0);
    EXPECT_EQ(FindWinner(TestBoard{}.cells, 5, none), 0);
}

struct WinCase {
    const char* name;
    int side;
    std::vector<std::pair<int, int>> stones;
    int n;
    int winner;
    int startX, startY, endX, endY;
};

class Winner : public testing::TestWithParam<WinCase> {};

TEST_P(Winner, LongestRunDecides) {
    const WinCase& c = GetParam();
    TestBoard b;
    for (const auto& [x, y] : c.stones) {
        b.cells[y][x] = static_cast<std::uint8_t>(c.side);
    }
    ::Run run;
    EXPECT_EQ(FindWinner(b.cells, c.n, run), c.winner);
    if (c.winner != 0) {
        EXPECT_EQ(run.startX, c.startX);
        EXPECT_EQ(run.startY, c.startY);
        EXPECT_EQ(run.endX, c.endX);
        EXPECT_EQ(run.endY, c.endY);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Winner,
    testing::Values(
        WinCase{"row", 1, {{3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}}, 5, 1, 3, 5, 7, 5},
        WinCase{"antidiagonal", 1, {{6, 2}, {5, 3}, {4, 4}, {3, 5}, {2, 6}}, 5, 1, 2, 6, 6, 2},
        WinCase{"column", 2, {{9, 11}, {9, 12}, {9, 13}, {9, 14}, {9, 15}}, 5, 2, 9, 11, 9, 15},
        WinCase{"six", 1, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, 5, 1, 0, 0, 5, 5},
        WinCase{"four", 1, {{3, 5}, {4, 5}, {5, 5}, {6, 5}}, 5, 0, 0, 0, 0, 0},
        WinCase{"gap", 2, {{0, 0}, {1, 0}, {2, 0}, {4, 0}, {5, 0}}, 5, 0, 0, 0, 0, 0},
        WinCase{"sixteen short", 1, {{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}}, 16, 0, 0, 0, 0, 0}),
    [](const testing::TestParamInfo<WinCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return name;
    });

} // namespace
