#include "line_board.h"
#include "player.h"
#include "position_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using search::Position;
using search::Rule;
using search_test::MakePosition;

constexpr std::uint64_t NodesPerMove = 20000;

search::Outcome Choose(const Position& p, Strength level, std::uint64_t nodes = NodesPerMove) {
    return search::ChooseMove(p, level, search::Limits{std::chrono::milliseconds(0), nodes, 0},
                              std::stop_token{}, 1);
}

// Plays on from p: the side to move at `level`, the other side at the strongest level,
// until one has a line or the side to move has made `moves` moves. The winner, or 0.
int PlayOut(Position p, Strength level, int moves) {
    const Side first = p.sideToMove;
    for (int made = 0; made < moves;) {
        const Side side = p.sideToMove;
        const search::Outcome o = Choose(p, side == first ? level : Strength::Strongest());
        if (o.move.x < 0) {
            return 0;
        }
        const std::size_t sq = static_cast<std::size_t>(o.move.y * p.size + o.move.x);
        EXPECT_EQ(p.cells[sq], search::Empty) << "an occupied square was played";
        p.cells[sq] = static_cast<std::uint8_t>(side);
        search::LineBoard board;
        EXPECT_TRUE(board.Setup(p));
        if (board.HasLine(side)) {
            return side;
        }
        if (side == first) {
            ++made;
        }
        p.sideToMove = Opponent(side);
    }
    return 0;
}

enum class Expect {
    Square,  // the move is one of the squares given
    WinIn,   // the side to move has a line within `moves` of its moves
    HoldFor, // the other side has no line within `moves` of its moves
};

struct Tactic {
    std::string name;
    int size;
    int length;
    Rule rule;
    std::string crosses;
    std::string noughts;
    std::string blocked;
    Expect expect;
    std::string squares;                // for Expect::Square
    int moves;                          // for the play-outs
    Strength minLevel;                  // the weakest searching strength whose budget must solve it
    std::uint64_t nodes = NodesPerMove; // the budget of a move
};

void PrintTo(const Tactic& t, std::ostream* out) {
    *out << t.name
         << search_test::BoardText(
                MakePosition(t.size, t.length, t.rule, t.crosses, t.noughts, t.blocked));
}

std::string Name(const testing::TestParamInfo<Tactic>& info) {
    return info.param.name;
}

class Tactics : public testing::TestWithParam<Tactic> {};

TEST_P(Tactics, EachStrengthWithTheBudgetSolvesIt) {
    const Tactic& t = GetParam();
    const Position p = MakePosition(t.size, t.length, t.rule, t.crosses, t.noughts, t.blocked);
    for (const Strength level : EveryStrength) {
        if (level < t.minLevel) {
            continue;
        }
        SCOPED_TRACE("strength " + std::to_string(level.Number()));
        switch (t.expect) {
        case Expect::Square: {
            const search::Outcome o = Choose(p, level, t.nodes);
            const auto allowed = search_test::Squares(t.squares);
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), std::pair{o.move.x, o.move.y}),
                      allowed.end())
                << "played " << o.move.x << "," << o.move.y;
            break;
        }
        case Expect::WinIn:
            EXPECT_EQ(PlayOut(p, level, t.moves), p.sideToMove);
            break;
        case Expect::HoldFor:
            EXPECT_EQ(PlayOut(p, level, t.moves), 0);
            break;
        }
    }
}

const char* const Far16 = "13,13 10,14 14,10 12,1 1,12 0,15 15,0";

INSTANTIATE_TEST_SUITE_P(
    Positions, Tactics,
    testing::Values(
        // Win at once, before anything else.
        Tactic{"win_five", 16, 5, Rule::LengthOrMore, "5,7 6,7 7,7 8,7", "4,7 5,9 6,9 7,9", "",
               Expect::Square, "9,7", 0, 2},
        Tactic{"win_five_5x5", 5, 5, Rule::LengthOrMore, "0,0 1,1 2,2 3,3", "4,0 0,4 2,4 4,2", "",
               Expect::Square, "4,4", 0, 2},
        Tactic{"win_six_10x10", 10, 6, Rule::LengthOrMore, "2,4 3,4 4,4 5,4 6,4",
               "1,4 8,8 0,9 9,0 8,1", "", Expect::Square, "7,4", 0, 2},
        Tactic{"win_sixteen", 16, 16, Rule::LengthOrMore,
               "0,3 1,3 2,3 3,3 4,3 5,3 6,3 7,3 8,3 9,3 10,3 11,3 12,3 13,3 14,3",
               "1,10 2,10 3,10 4,10 5,10 6,10 7,10 8,10 9,10 10,10 11,10 12,10 13,10 14,10 15,10",
               "", Expect::Square, "15,3", 0, 2},
        // The exact-length rule: the gap of XXXX_X makes six, not a win.
        Tactic{"exact_overline_is_no_win", 16, 5, Rule::ExactLength,
               "1,3 2,3 3,3 4,3 6,3 3,10 4,10 5,10 6,10", std::string("0,3 2,10 ") + Far16, "",
               Expect::Square, "7,10", 0, 2},
        Tactic{"exact_blocks_the_real_four", 16, 5, Rule::ExactLength,
               std::string("0,3 2,10 ") + Far16, "1,3 2,3 3,3 4,3 6,3 3,10 4,10 5,10 6,10", "",
               Expect::Square, "7,10", 0, 2},
        // Blocked squares end and break lines.
        Tactic{"blocked_square_breaks_line", 16, 5, Rule::LengthOrMore,
               "3,7 4,7 6,7 7,7 3,11 4,11 5,11 6,11", std::string("2,11 ") + Far16, "5,7",
               Expect::Square, "7,11", 0, 2},
        Tactic{"blocked_square_ends_four", 16, 5, Rule::LengthOrMore, "1,1 14,1 1,14 14,14",
               "5,7 6,7 7,7 8,7", "4,7", Expect::Square, "9,7", 0, 2},
        // Block a four.
        Tactic{"block_four", 16, 5, Rule::LengthOrMore, "4,7 1,1 14,1 1,14", "5,7 6,7 7,7 8,7", "",
               Expect::Square, "9,7", 0, 2},
        Tactic{"block_broken_four", 16, 5, Rule::LengthOrMore, "1,1 14,1 1,14 14,14",
               "5,7 6,7 8,7 9,7", "", Expect::Square, "7,7", 0, 2},
        Tactic{"block_broken_six_10x10", 10, 6, Rule::LengthOrMore, "0,4 8,8 0,9 9,0 2,8",
               "1,4 2,4 3,4 5,4 6,4", "", Expect::Square, "4,4", 0, 2},
        Tactic{"block_eight_exact_12x12", 12, 8, Rule::ExactLength,
               "1,6 0,0 11,0 0,11 11,11 2,2 9,2", "2,6 3,6 4,6 5,6 7,6 8,6 9,6", "", Expect::Square,
               "6,6", 0, 2},
        Tactic{"block_sixteen", 16, 16, Rule::LengthOrMore,
               "0,3 1,3 2,3 3,3 4,3 5,3 6,3 7,3 0,5 1,5 2,5 3,5 4,5 5,5 6,5",
               "1,10 2,10 3,10 4,10 5,10 6,10 7,10 8,10 9,10 10,10 11,10 12,10 13,10 14,10 15,10",
               "", Expect::Square, "0,10", 0, 2},
        Tactic{"block_sixteen_exact_22x22", 22, 16, Rule::ExactLength,
               "18,10 0,0 1,0 2,0 3,0 4,0 5,0 6,0 0,21 1,21 2,21 3,21 4,21 5,21 6,21",
               "3,10 4,10 5,10 6,10 7,10 8,10 9,10 10,10 11,10 12,10 13,10 14,10 15,10 16,10 17,10",
               "", Expect::Square, "2,10", 0, 2},
        // Block an open three next to it: a square further out lets an open four through.
        Tactic{"block_open_three", 16, 5, Rule::LengthOrMore, "2,2 13,2 2,13", "6,7 7,7 8,7", "",
               Expect::Square, "5,7 9,7", 0, 3},
        Tactic{"block_open_three_exact", 16, 5, Rule::ExactLength, "2,2 13,2 2,13", "6,7 7,7 8,7",
               "", Expect::Square, "5,7 9,7", 0, 3},
        Tactic{"block_open_three_22x22", 22, 5, Rule::LengthOrMore, "2,2 19,2 2,19",
               "10,10 11,10 12,10", "", Expect::Square, "9,10 13,10", 0, 3},
        // Wins by fours of three and five attacking moves, against the best defence.
        Tactic{"vcf_three", 16, 5, Rule::LengthOrMore, search_test::Vcf3Crosses,
               search_test::Vcf3Noughts, "", Expect::WinIn, "", 4, 2},
        Tactic{"vcf_five", 16, 5, Rule::LengthOrMore, search_test::Vcf5Crosses,
               search_test::Vcf5Noughts, "", Expect::WinIn, "", 6, 3},
        Tactic{"vcf_three_exact", 16, 5, Rule::ExactLength, search_test::Vcf3Crosses,
               search_test::Vcf3Noughts, "", Expect::WinIn, "", 4, 2},
        // The faster win: an open four now, not the chain of fours.
        Tactic{"prefer_faster_win", 16, 5, Rule::LengthOrMore,
               std::string(search_test::Vcf3Crosses) + " 10,4 11,4 12,4",
               std::string(search_test::Vcf3Noughts) + " 0,0 0,10 3,14", "", Expect::WinIn, "", 2,
               2},
        // Noughts to move stop the crosses' chain of fours (and then hold their own).
        Tactic{"defend_vcf", 16, 5, Rule::LengthOrMore, search_test::Vcf3Crosses,
               "2,8 6,12 7,11 5,9 5,11", "", Expect::HoldFor, "", 5, 3},
        // From a lost match game: the crosses win by a chain of threes of seven moves
        // after most answers; these five stop it. Finding one takes a tenth of the top
        // strength's time.
        Tactic{"defend_vct", 16, 5, Rule::LengthOrMore, "7,10 7,9 7,11 8,9", "7,6 7,4 7,8", "",
               Expect::Square, "7,5 7,7 6,9 7,3 7,2", 0, 4, 50000}),
    Name);

} // namespace
