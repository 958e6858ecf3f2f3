#include "renju_rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A position drawn row by row: X the first player's stones, O the second's, # a square
// neither may use, . an empty square; F an empty square the first player may not play, a
// one it may.
struct Case {
    const char* name;
    std::vector<std::string> rows;
    bool complete; // every forbidden square is marked F
};

const Case Cases[] = {
    {"double three",
     {"...........", "...........", "...........", ".....X.....", ".....X.....", "...XXFa....",
      ".....a.....", "...........", "...........", "...........", "..........."},
     true},
    {"a three with a gap counts",
     {"...........", "...........", "...........", "...X.......", "....X......", "..X.XF.....",
      "...........", "...........", "...........", "...........", "..........."},
     false},
    {"a row closed at one end is no three",
     {"...........", "...........", "...........", ".....X.....", ".....X.....", "..OXXa.....",
      "...........", "...........", "...........", "...........", "..........."},
     true},
    {"a row without room for an open four is no three",
     {"...........", "...........", "...........", ".....X.....", ".....X.....", ".#.XXa.O...",
      "...........", "...........", "...........", "...........", "..........."},
     true},
    {"the edge closes a row",
     {"...........", "...........", "...........", "..X........", "..X........", "XXa........",
      "...........", "...........", "...........", "...........", "..........."},
     true},
    // Either open four would make an overline with the stone beyond it.
    {"a row whose open fours would be overlines is no three",
     {"...........", "...........", "...........", ".....X.....", ".....X.....", "X..XXa..X..",
      "...........", "...........", "...........", "...........", "..........."},
     false},
    {"double three with one way to an open four",
     {"...........", "...........", "...........", ".....X.....", ".....X.....", ".O.XXF.....",
      "...........", "...........", "...........", "...........", "..........."},
     false},
    // The same three, but its one open four would come with an overline: not a three.
    {"false double three, the open four would be an overline",
     {"...........", "...........", "...........", ".....XX....", ".....XX....", ".O.XXaF....",
      "......X....", "......X....", "......X....", "...........", "..........."},
     false},
    // Its one open four would come with a double three (and a four): not a three either.
    {"false double three, the open four would be a double three",
     {"...........", "...........", "...........", ".....X..X..", ".....X.X...", ".O.XXaF....",
      "......X....", "......X....", "...........", "...........", "..........."},
     false},
    // The three across would become an open four only with a five down column 4.
    {"a row that can become an open four only with a five is no three",
     {"....a......", "....X......", "....X......", "....XX.....", "....XX.....", "..XXaa.....",
      "...........", "...........", "...........", "...........", "..........."},
     false},
    {"double four in two lines",
     {"...........", ".....O.....", ".....X.....", ".....X.....", ".....X.....", ".OXXXF.....",
      "...........", "...........", "...........", "...........", "..........."},
     false},
    {"a four and a three",
     {"...........", "...........", "...........", ".....X.....", ".....X.....", ".OXXXa.....",
      "...........", "...........", "...........", "...........", "..........."},
     false},
    {"an open four is one four",
     {"...........", "...........", "...........", "...........", "...........", "..XXXa.....",
      "...........", "...........", "...........", "...........", "..........."},
     true},
    {"a four that only an overline would complete is no four",
     {"...........", ".....O.....", ".....X.....", ".....X.....", ".....X.....", ".XXXaaX....",
      "...........", "...........", "...........", "...........", "..........."},
     false},
    {"double four in one line, X.XXX.X",
     {"...........", "...........", "...........", "...........", "...........", "..X.XFX.X..",
      "...........", "...........", "...........", "...........", "..........."},
     true},
    {"double four in one line, XX.XX.XX",
     {"...........", "...........", "...........", "...........", "...........", ".XX.FX.XX..",
      "...........", "...........", "...........", "...........", "..........."},
     true},
    {"overline",
     {"...........", "...........", "...........", "...........", "...........", "..XXXFXX...",
      "...........", "...........", "...........", "...........", "..........."},
     true},
    {"exactly five, not six",
     {"...........", "...........", "...........", "...........", "...........", "aXXXXFX....",
      "...........", "...........", "...........", "...........", "..........."},
     true},
    {"five with a double four",
     {"...........", ".O...O.....", "..X..X.....", "...X.X.....", "....XX.....", ".XXXXa.....",
      "...........", "...........", "...........", "...........", "..........."},
     false},
    {"five with an overline in another line",
     {"...........", "...........", ".....X.....", ".....X.....", ".....X.....", ".XXXXF.....",
      ".....X.....", ".....X.....", "...........", "...........", "..........."},
     false},
    {"the same fours without the five",
     {"...........", ".O...O.....", "..X..X.....", "...X.X.....", "....XX.....", "..XXXF.....",
      "...........", "...........", "...........", "...........", "..........."},
     false},
    // Chains of double threes, each three's completing square judged in turn. 6,6 makes
    // a three across (completed only by 8,6) and one on the diagonal; 8,6 then a four and
    // threes down column 8 (completed only by 8,8) and on a diagonal; 8,8 a four and
    // threes across (completed only by 10,8) and on a diagonal; 10,8 a four and two
    // threes, a double three with nothing past it. So 10,8 is forbidden, 8,8 allowed, 8,6
    // forbidden, and 6,6 allowed: a judge that stops following the chain three squares
    // deep takes it for forbidden.
    {"a chain of double threes, three deep",
     {"...............", "...............", "...............", "...............", "..........X....",
      ".........X.....", "......aX.X..X..", ".....X..X..X...", "....X....X.X...", ".......XX.X....",
      "......X...X....", "...............", "...............", "...............",
      "..............."},
     false},
    // The same chain from 4,5 (6,5, 6,7, 8,7), one square longer: 8,7's second three is
    // completed only by 10,5, where a four and two threes, across (completed only by 12,5)
    // and up column 10, count as a double three. 12,5 makes six on its diagonal, so 10,5
    // is truly allowed and 4,5 too; but the judge stops four squares deep and takes the
    // square there for forbidden (an even depth: the chain then makes the square asked
    // about forbidden, so a cut chain errs on the side of avoiding the move). One square
    // deeper, or a cut taking the square for allowed, and 4,5 would be allowed.
    {"a chain of double threes cut four deep",
     {"................", "................", "................", "........X.X.....",
      ".......X..XX....", "....FX.X...X.X..", "...X..X..X...X..", "..X....X.X....X.",
      ".....XX.X......X", "....X...X.......", "................", "................",
      "................", "................", "................", "................"},
     false},
};

// The board of a case, the first player's stones as `black` and the second's as `white`.
std::vector<std::uint8_t> Cells(const Case& c, std::uint8_t black, std::uint8_t white) {
    std::vector<std::uint8_t> cells;
    for (const std::string& row : c.rows) {
        for (const char ch : row) {
            cells.push_back(ch == 'X' ? black : ch == 'O' ? white : ch == '#' ? 3 : 0);
        }
    }
    return cells;
}

TEST(Renju, ForbiddenMovesOfTheFirstPlayer) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        const int size = static_cast<int>(c.rows.size());
        // Either side's value may stand for the first player.
        for (const auto& [black, white] : {std::pair<std::uint8_t, std::uint8_t>{1, 2}, {2, 1}}) {
            const std::vector<std::uint8_t> cells = Cells(c, black, white);
            ASSERT_EQ(cells.size(), static_cast<std::size_t>(size * size));
            const std::vector<int> forbidden = search::RenjuForbiddenSquares(cells, size, black);
            for (int square = 0; square < size * size; ++square) {
                const char mark = c.rows[static_cast<std::size_t>(square / size)]
                                        [static_cast<std::size_t>(square % size)];
                const bool listed = std::binary_search(forbidden.begin(), forbidden.end(), square);
                SCOPED_TRACE(::testing::Message()
                             << "square " << square % size << "," << square / size << " " << mark);
                EXPECT_EQ(search::IsRenjuForbidden(cells, size, black, square), listed);
                if (mark == 'F' || mark == 'a' || (c.complete && mark == '.')) {
                    EXPECT_EQ(listed, mark == 'F');
                }
                if (mark == 'X' || mark == 'O' || mark == '#') {
                    EXPECT_FALSE(listed) << "a square already taken";
                }
            }
        }
    }
}

TEST(Renju, BoardsThatDoNotFitForbidNothing) {
    const std::vector<std::uint8_t> cells = Cells(Cases[0], 1, 2);
    EXPECT_TRUE(search::IsRenjuForbidden(cells, 11, 1, 5 * 11 + 5));
    EXPECT_TRUE(search::RenjuForbiddenSquares(cells, 12, 1).empty());
    EXPECT_TRUE(search::RenjuForbiddenSquares({}, 0, 1).empty());
    EXPECT_FALSE(search::IsRenjuForbidden(cells, 12, 1, 5 * 11 + 5));
    EXPECT_FALSE(search::IsRenjuForbidden(cells, 11, 1, -1));
    EXPECT_FALSE(search::IsRenjuForbidden(cells, 11, 1, 121));
}

} // namespace
