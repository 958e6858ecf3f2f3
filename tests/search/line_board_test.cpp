/*
 * Checks a board that updates its line patterns, threats, winning squares and key move by move,
 * chiefly against a second board set up from nothing on the same squares. Random games drive the
 * first part: each play and each take-back is followed by a full comparison, so a count that
 * drifts is caught at the move that caused it. Table-driven cases then state outright which rows
 * win and what pattern a stone makes, since two boards sharing one mistake would still agree. The
 * setup test covers positions that must be refused.
 */
#include "line_board.h"
#include "position_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using search::LineBoard;
using search::Position;
using search::Rule;

// Everything the board keeps incrementally, compared with a board set up afresh from the
// same squares.
void ExpectSameAsFresh(const LineBoard& board, const Position& shape, const std::string& where) {
    // Size, winning length and rule come from the shape; only the cells are replaced. The side to
    // move stays the starting one even after an odd number of moves, so the keys match only if a
    // play changes nothing in the key for the turn.
    Position p = shape;
    for (int sq = 0; sq < board.SquareCount(); ++sq) {
        p.cells[static_cast<std::size_t>(sq)] = board.Cell(sq);
    }
    LineBoard fresh;
    // A fatal failure leaves only this helper; the calling test goes on to its next move.
    ASSERT_TRUE(fresh.Setup(p));
    EXPECT_EQ(board.Key(), fresh.Key()) << where;
    for (const Side s : BothSides) {
        EXPECT_EQ(board.HasWinningSquare(s), fresh.HasWinningSquare(s)) << where;
        EXPECT_EQ(board.HasLine(s), fresh.HasLine(s)) << where;
        for (const search::Turn turn : {search::Turn::ToMove, search::Turn::Waiting}) {
            EXPECT_EQ(board.PatternSum(s, turn), fresh.PatternSum(s, turn)) << where;
        }
        for (int t = 0; t < search::SquareThreatCount; ++t) {
            const auto threat = static_cast<search::SquareThreat>(t);
            EXPECT_EQ(board.ThreatCount(s, threat), fresh.ThreatCount(s, threat)) << where;
            // Every empty square has at least threat 0, so only the count is compared for it.
            if (t == 0) {
                continue;
            }
            // The threat sets hold exactly the empty squares of at least that threat.
            const search::SquareSet squares = board.ThreatSquares(s, threat);
            for (int sq = 0; sq < board.SquareCount(); ++sq) {
                // The sets are cumulative: an empty square of threat 3 belongs to sets 1, 2 and 3,
                // while a taken square belongs to none.
                ASSERT_EQ(squares.Contains(sq),
                          board.IsEmpty(sq) && fresh.ThreatAt(s, sq) >= threat)
                    << where << " threat " << t << " square " << sq;
            }
        }
        for (int sq = 0; sq < board.SquareCount(); ++sq) {
            // Threats and patterns are compared on empty squares only, so what the board holds for
            // a taken square may differ from the fresh one.
            if (board.IsEmpty(sq)) {
                ASSERT_EQ(board.ThreatAt(s, sq), fresh.ThreatAt(s, sq)) << where << " " << sq;
                for (int d = 0; d < 4; ++d) {
                    ASSERT_EQ(board.Pattern(s, d, sq), fresh.Pattern(s, d, sq))
                        << where << " square " << sq << " direction " << d;
                }
            }
        }
    }
}

struct Shape {
    int size;
    int length;
    Rule rule;
};

class LineBoardUpdates : public testing::TestWithParam<Shape> {};

// Random games played and taken back: after every move the incremental counts equal the
// fresh ones, and so are they after every take-back, back to the start.
TEST_P(LineBoardUpdates, MatchAFreshBoardAfterEveryMoveAndTakeBack) {
    // Held in a named variable declared before the board, so it lives through the setup, every
    // play and every take-back.
    const LineBoard::EveryChangeChecked checked;
    const Shape shape = GetParam();
    Position start =
        search_test::MakePosition(shape.size, shape.length, shape.rule, "", "", "1,1 2,3");
    LineBoard board;
    ASSERT_TRUE(board.Setup(start));
    // The seed depends on size and length but not on the rule, so the two 16 by 16 shapes (seed
    // 1605) play the same game under different rules.
    std::mt19937 random(static_cast<unsigned>(shape.size * 100 + shape.length));
    const std::uint64_t startKey = board.Key();
    Side side = Crosses;
    int played = 0;
    // Two squares are blocked, so a 5 by 5 board gets 23 moves and ends full. The cap also ensures
    // that an empty square is left for each draw below.
    const int moves = std::min(60, shape.size * shape.size - 2);
    for (int i = 0; i < moves; ++i) {
        // Stones cluster, so lines of every length appear.
        int sq = 0;
        do {
            const int c = shape.size / 2;
            const int x = std::clamp(c + static_cast<int>(random() % 9) - 4, 0, shape.size - 1);
            const int y = std::clamp(c + static_cast<int>(random() % 9) - 4, 0, shape.size - 1);
            // Three draws in four fall within 4 squares of the centre, columns 7 to 15 on a board
            // of 22; the fourth covers the whole board and so reaches the edges.
            sq = random() % 4 == 0 ? static_cast<int>(random() % (shape.size * shape.size))
                                   : y * shape.size + x;
        } while (!board.IsEmpty(sq));
        // Play goes on past a finished line, so positions with lines already made are compared
        // too.
        board.Play(sq, side);
        ++played;
        side = Opponent(side);
        ExpectSameAsFresh(board, start, "after move " + std::to_string(i));
    }
    for (int i = 0; i < played; ++i) {
        board.Undo();
        // The label gives the number the move had when played: with 60 played, the first take-back
        // is move 59.
        ExpectSameAsFresh(board, start, "after taking back move " + std::to_string(played - 1 - i));
    }
    EXPECT_EQ(board.Key(), startKey);
    ExpectSameAsFresh(board, start, "after taking all back");
    // The two blocked squares are still there, and they do not count as stones.
    EXPECT_EQ(board.Stones(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LineBoardUpdates,
    testing::Values(Shape{16, 5, Rule::LengthOrMore}, Shape{16, 5, Rule::ExactLength},
                    Shape{9, 6, Rule::ExactLength}, Shape{12, 8, Rule::LengthOrMore},
                    Shape{5, 5, Rule::ExactLength}, Shape{22, 16, Rule::ExactLength}));

struct WinCase {
    std::string name;
    Rule rule;
    std::string crosses;
    std::string blocked;
    bool line;          // crosses have a finished line
    int winningSquares; // crosses' empty squares that win at once
};

class LineBoardWins : public testing::TestWithParam<WinCase> {};

TEST_P(LineBoardWins, KnowsFinishedLinesAndWinningSquares) {
    const WinCase& c = GetParam();
    LineBoard board;
    ASSERT_TRUE(board.Setup(search_test::MakePosition(16, 5, c.rule, c.crosses, "", c.blocked)));
    EXPECT_EQ(board.HasLine(Crosses), c.line);
    int squares[8];
    // The 8 is the room in the array; no case expects more than 2 squares.
    EXPECT_EQ(board.WinningSquares(Crosses, squares, 8), c.winningSquares);
    EXPECT_EQ(board.HasWinningSquare(Crosses), c.winningSquares > 0);
}

// Stones on columns 3 to 7 already make five, and columns 2 and 8 would each make six: two winning
// squares when longer lines count, none under the exact rule. In the gap cases column 5 joins
// columns 1 to 6, again six.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBoardWins,
    testing::Values(
        WinCase{"five", Rule::LengthOrMore, "3,3 4,3 5,3 6,3 7,3", "", true, 2},
        WinCase{"six_or_more", Rule::LengthOrMore, "3,3 4,3 5,3 6,3 7,3 8,3", "", true, 2},
        WinCase{"six_not_exact", Rule::ExactLength, "3,3 4,3 5,3 6,3 7,3 8,3", "", false, 0},
        WinCase{"five_exact", Rule::ExactLength, "3,3 4,3 5,3 6,3 7,3", "", true, 0},
        WinCase{"open_four", Rule::LengthOrMore, "3,3 4,3 5,3 6,3", "", false, 2},
        // The gap of XXXX_X makes six: a win only when longer lines count.
        WinCase{"gap_to_six", Rule::LengthOrMore, "1,3 2,3 3,3 4,3 6,3", "0,3", false, 1},
        WinCase{"gap_to_six_exact", Rule::ExactLength, "1,3 2,3 3,3 4,3 6,3", "0,3", false, 0},
        WinCase{"blocked_ends", Rule::LengthOrMore, "3,3 4,3 5,3 6,3", "2,3 7,3", false, 0},
        WinCase{"blocked_inside", Rule::LengthOrMore, "3,5 4,5 6,5 7,5", "5,5", false, 0}));

TEST(LineBoardSetup, RefusesMalformedPositions) {
    LineBoard board;
    // Each refused position below is a copy of this accepted one with a single thing wrong.
    Position p = search_test::MakePosition(16, 5, Rule::LengthOrMore, "", "");
    EXPECT_TRUE(board.Setup(p));
    Position small = p;
    small.size = 4;
    // Cut to 4 times 4 cells, so that the size alone is the reason for refusal.
    small.cells.resize(16);
    EXPECT_FALSE(board.Setup(small));
    Position shortCells = p;
    shortCells.cells.pop_back();
    EXPECT_FALSE(board.Setup(shortCells));
    Position badCell = p;
    badCell.cells[3] = 7;
    EXPECT_FALSE(board.Setup(badCell));
    Position badLength = p;
    badLength.winLength = 17;
    EXPECT_FALSE(board.Setup(badLength));
}

// The pattern a crosses' stone on the square marked '*' makes across row 0 of a board
// as wide as the text; 'x' crosses, 'o' noughts, '#' blocked, '.' empty.
struct PatternCase {
    std::string row;
    int length;
    Rule rule;
    search::LinePattern pattern;
};

class LinePatternCases : public testing::TestWithParam<PatternCase> {};

TEST_P(LinePatternCases, NameWhatTheStoneMakes) {
    const PatternCase& c = GetParam();
    const int n = static_cast<int>(c.row.size());
    // The board is as wide as the text, which therefore needs at least 5 characters, as smaller
    // boards are refused. The rows below stay empty.
    Position p = search_test::MakePosition(n, c.length, c.rule, "", "");
    int at = -1;
    for (int x = 0; x < n; ++x) {
        const char ch = c.row[static_cast<std::size_t>(x)];
        p.cells[static_cast<std::size_t>(x)] = ch == 'x'   ? std::uint8_t{Crosses}
                                               : ch == 'o' ? std::uint8_t{Noughts}
                                               : ch == '#' ? std::uint8_t{search::Blocked}
                                                           : std::uint8_t{search::Empty};
        // The marked square stays empty in the position: the pattern is that of a stone not yet
        // placed. Each row needs exactly one mark.
        at = ch == '*' ? x : at;
    }
    LineBoard board;
    ASSERT_TRUE(board.Setup(p));
    // Direction 0 runs along the row.
    EXPECT_EQ(board.Pattern(Crosses, 0, at), c.pattern) << c.row;
}

using LP = search::LinePattern;
// The names count from the winning length, not in stones: with length 8, seven in a row open at
// both ends is still Flex4. In "...xx*x...." columns 2 and 7 both complete five, hence Flex4; a
// nought on column 2 leaves only column 7, hence Block4. In "o...*o" the noughts leave 4 squares,
// too few for five, hence Dead.
INSTANTIATE_TEST_SUITE_P(
    Rows, LinePatternCases,
    testing::Values(
        PatternCase{"...xx*xx...", 5, Rule::LengthOrMore, LP::Five},
        PatternCase{".xxx*xx....", 5, Rule::LengthOrMore, LP::Five}, // six or more wins
        PatternCase{".xxx*xx....", 5, Rule::ExactLength, LP::Dead},  // six is no line
        PatternCase{"...xx*x....", 5, Rule::LengthOrMore, LP::Flex4},
        PatternCase{"..oxx*x....", 5, Rule::LengthOrMore, LP::Block4},
        PatternCase{"..x.x*x....", 5, Rule::LengthOrMore, LP::Block4},
        PatternCase{"..xx.*x.xx.", 5, Rule::LengthOrMore, LP::Flex4}, // two fours in one line
        PatternCase{"....x*x....", 5, Rule::LengthOrMore, LP::Flex3},
        PatternCase{"...x.*x....", 5, Rule::LengthOrMore, LP::Flex3},
        PatternCase{"...ox*x....", 5, Rule::LengthOrMore, LP::Block3},
        PatternCase{"#x*x..#", 5, Rule::LengthOrMore, LP::Block3}, // room for one line only
        PatternCase{"o.x*x.o", 5, Rule::LengthOrMore, LP::Block3}, // an open four needs 6
        PatternCase{".....*x....", 5, Rule::LengthOrMore, LP::Flex2},
        PatternCase{"....o*x....", 5, Rule::LengthOrMore, LP::Block2},
        PatternCase{".....*.....", 5, Rule::LengthOrMore, LP::Open},
        PatternCase{"o...*o", 5, Rule::LengthOrMore, LP::Dead},
        // Under the exact rule a four next to its own stone is no four.
        PatternCase{"..x.xx*....", 5, Rule::ExactLength, LP::Block4},
        PatternCase{".xx.xx*....", 5, Rule::LengthOrMore, LP::Block4},
        PatternCase{".xx.xx*....", 5, Rule::ExactLength, LP::Block3},
        PatternCase{"..xxxx*xx.....", 8, Rule::LengthOrMore, LP::Flex4},
        PatternCase{"..xxx*x.......", 8, Rule::LengthOrMore, LP::Block2}));

} // namespace
