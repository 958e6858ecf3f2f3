/*
 * Checks the SGF and PSQ record code from both sides: games built in memory are written and
 * compared with exact text or read back, and hand-written text and stored match files are read and
 * compared with the expected moves, results or refusals. Clocks are in tenths of a second and run
 * on through a game, while the records give each move its own time in milliseconds, so many
 * expected numbers here are differences or sums. ReadRecord takes one game, and ReadRecords takes
 * a whole collection with one result for each game or refusal. ExpectSame compares two games field
 * by field, and RoundTrips supplies the games that the SGF and PSQ round-trip tests share.
 */
#include "game_notation.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using notation::Format;
using notation::ReadRecord;
using notation::WriteRecord;

// The folder comes from a macro that has to be defined as a string when this is compiled.
std::string Data(const std::string& name) {
    return std::string(STAVORIN_NOTATION_DATA) + "/" + name;
}

// The clock is the game's running clock after the move, not the time spent on it. The braces fill
// the fields by position, where the hint stands before the clock, the reverse of the parameters
// here.
GameMove Move(int x, int y, int side, std::int32_t clock, bool hint = false) {
    return {x, y, side, hint, clock};
}

// A skip is held as a move on square -1, -1. It uses up its side's turn, so the sides go on
// alternating across it.
GameMove Skip(int side, std::int32_t clock) {
    return {-1, -1, side, false, clock};
}

// The set-up stones in the order of their squares: the set-up is a set.
std::vector<SetupStone> Sorted(std::vector<SetupStone> stones) {
    // The list came by value, so sorting leaves the caller's record in its own order. Side is not
    // part of the key: it is not needed while each square holds one stone at most, and the reader
    // refuses a set-up that breaks this.
    std::sort(stones.begin(), stones.end(), [](const SetupStone& s, const SetupStone& t) {
        return std::pair(s.Y, s.X) < std::pair(t.Y, t.X);
    });
    return stones;
}

// StartClock is not compared, only the clocks of the moves. A game that starts at another clock
// has to go through FromZero before it can match what was read.
void ExpectSame(const GameMoves& a, const GameMoves& b) {
    EXPECT_EQ(a.Size, b.Size);
    EXPECT_EQ(a.WinLength, b.WinLength);
    EXPECT_EQ(a.ExactLength, b.ExactLength);
    EXPECT_EQ(a.FirstSide, b.FirstSide);
    const std::vector<SetupStone> sa = Sorted(a.Setup);
    const std::vector<SetupStone> sb = Sorted(b.Setup);
    // Fatal, because the loop indexes both lists by the length of the first and would run past the
    // end of a shorter second one. It leaves only this function; the calling test goes on.
    ASSERT_EQ(sa.size(), sb.size());
    for (std::size_t i = 0; i < sa.size(); ++i) {
        EXPECT_EQ(sa[i].X, sb[i].X) << "stone " << i;
        EXPECT_EQ(sa[i].Y, sb[i].Y) << "stone " << i;
        EXPECT_EQ(sa[i].Side, sb[i].Side) << "stone " << i;
    }
    ASSERT_EQ(a.Moves.size(), b.Moves.size());
    for (std::size_t i = 0; i < a.Moves.size(); ++i) {
        EXPECT_EQ(a.Moves[i].X, b.Moves[i].X) << "move " << i;
        EXPECT_EQ(a.Moves[i].Y, b.Moves[i].Y) << "move " << i;
        EXPECT_EQ(a.Moves[i].Side, b.Moves[i].Side) << "move " << i;
        EXPECT_EQ(a.Moves[i].Hint, b.Moves[i].Hint) << "move " << i;
        EXPECT_EQ(a.Moves[i].Clock, b.Moves[i].Clock) << "move " << i;
    }
}

// A short game of our board: crosses first, a hint, seconds between the moves.
GameMoves ShortGame() {
    GameMoves g;
    // The two corner squares mirror each other, so a swap of column and row shows in the text. The
    // moves' own times are 12, 18, 1 and 24 tenths, all different, so a clock written without
    // taking the previous one away shows too.
    g.Moves = {Move(7, 7, Crosses, 12), Move(8, 8, Noughts, 30), Move(15, 0, Crosses, 31, true),
               Move(0, 15, Noughts, 55)};
    return g;
}

TEST(GameNotation, WritesSgfAsTournamentManagersDo) {
    // Compared byte for byte. Letters count from a for 0, column first, so square (15, 0) is pa.
    // The second move's time is 30 - 12 = 18 tenths, written as 1800ms, and the hint becomes
    // HT[1].
    EXPECT_EQ(WriteRecord(ShortGame(), Format::Sgf),
              "(;FF[4]GM[4]CA[UTF-8]AP[Ставорин:1.0]SZ[16]RU[0]PB[Крестики]PW[Нолики]\n"
              ";B[hh]C[1200ms];W[ii]C[1800ms];B[pa]C[100ms]HT[1];W[ap]C[2400ms])\n");
}

TEST(GameNotation, WritesPsqOneLineAMoveCountedFromOne) {
    // Here the squares count from one, so (15, 0) becomes 16,1. The hint leaves no trace in its
    // line.
    EXPECT_EQ(WriteRecord(ShortGame(), Format::Psq),
              "Piskvorky 16x16, 11:11, 0\n8,8,1200\n9,9,1800\n16,1,100\n1,16,2400\n");
}

// One game for both round-trip tests. The psq flag is the answer FitsFormat must give, and it also
// decides whether the PSQ test goes on to write and read the game.
struct RoundTrip {
    const char* name;
    GameMoves game;
    bool psq; // PSQ holds its moves (all but the hints and which side is which)
};

std::vector<RoundTrip> RoundTrips() {
    std::vector<RoundTrip> cases;
    cases.push_back({"short game", ShortGame(), true});
    GameMoves plain = ShortGame();
    plain.Moves[2].Hint = false;
    cases.push_back({"without hints", plain, true});

    GameMoves empty;
    // A record with a header and no moves is valid in both formats and must not be refused on
    // reading.
    cases.push_back({"no moves", empty, true});

    GameMoves big;
    // The largest board the reader takes: index 21 is the letter v in SGF and 22 in PSQ. The
    // winning length and the exact rule are lost in PSQ, yet the game still counts as fitting.
    big.Size = 22;
    big.WinLength = 7;
    big.ExactLength = true;
    big.Moves = {Move(21, 21, Crosses, 0), Move(0, 0, Noughts, 0), Move(21, 0, Crosses, 900)};
    cases.push_back({"22 x 22, exactly seven", big, true});

    GameMoves small;
    // The smallest board the reader takes, where the default winning length of five just fits.
    small.Size = 5;
    small.Moves = {Move(4, 4, Crosses, 1), Move(0, 0, Noughts, 2)};
    cases.push_back({"5 x 5", small, true});

    // A resumed game with noughts to move, a skip of each side and a hint.
    GameMoves resumed;
    resumed.FirstSide = Noughts;
    // The clock stood at 40 when this game was resumed, so the first skip at 50 took 10 tenths,
    // not 50. The last skip shares clock 70 with the move before it and took no time.
    resumed.StartClock = 40;
    resumed.Setup = {{3, 3, Crosses}, {4, 4, Noughts}, {5, 5, Crosses}};
    resumed.Moves = {Skip(Noughts, 50), Move(6, 6, Crosses, 61), Move(2, 2, Noughts, 70, true),
                     Skip(Crosses, 70)};
    cases.push_back({"resumed with skips", resumed, false});

    GameMoves noughtsFirst;
    noughtsFirst.FirstSide = Noughts;
    noughtsFirst.Moves = {Move(1, 2, Noughts, 3), Move(2, 1, Crosses, 4)};
    // Still fits PSQ, although the sides come back exchanged: the format keeps the order of the
    // moves, not who made them.
    cases.push_back({"noughts first", noughtsFirst, true});
    return cases;
}

// What a read gives back of a written game: the clock counted from the first move.
GameMoves FromZero(GameMoves g) {
    for (GameMove& m : g.Moves) {
        // In the resumed game, StartClock 40 turns the clocks 50, 61, 70 and 70 into 10, 21, 30
        // and 30.
        m.Clock -= g.StartClock;
    }
    g.StartClock = 0;
    return g;
}

TEST(GameNotation, SgfHoldsEveryGameWhole) {
    for (const RoundTrip& c : RoundTrips()) {
        SCOPED_TRACE(c.name);
        const notation::ReadResult r = ReadRecord(WriteRecord(c.game, Format::Sgf));
        ASSERT_TRUE(r.Ok) << r.Error;
        ExpectSame(r.Game, FromZero(c.game));
    }
}

TEST(GameNotation, PsqHoldsTheGamesItFits) {
    for (const RoundTrip& c : RoundTrips()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(notation::FitsFormat(c.game, Format::Psq), c.psq);
        EXPECT_TRUE(notation::FitsFormat(c.game, Format::Sgf));
        // Games that do not fit are not read back here, since writing them as PSQ drops a part of
        // them.
        if (!c.psq) {
            continue;
        }
        const notation::ReadResult r = ReadRecord(WriteRecord(c.game, Format::Psq));
        ASSERT_TRUE(r.Ok) << r.Error;
        GameMoves expected = FromZero(c.game);
        // PSQ knows no winning length or rule, no hints, and its first move is crosses'.
        expected.WinLength = 5;
        expected.ExactLength = false;
        expected.FirstSide = Crosses;
        for (std::size_t i = 0; i < expected.Moves.size(); ++i) {
            expected.Moves[i].Hint = false;
            // The side follows from the position in the list alone, so in the game that noughts
            // begin, both moves change sides.
            expected.Moves[i].Side = i % 2 == 0 ? Crosses : Noughts;
        }
        ExpectSame(r.Game, expected);
    }
}

TEST(GameNotation, PsqOfAGameThatDoesNotFitKeepsItsPlacedMoves) {
    GameMoves g;
    g.Setup = {{1, 1, Crosses}};
    // The set-up stone and the skip are dropped without an error, and the two placed moves stay in
    // order. Their times are 5 - 0 and 6 - 5 tenths, giving 500 and 100.
    g.Moves = {Skip(Crosses, 0), Move(2, 2, Noughts, 5), Move(3, 3, Crosses, 6)};
    EXPECT_EQ(WriteRecord(g, Format::Psq), "Piskvorky 16x16, 11:11, 0\n3,3,500\n4,4,100\n");
}

TEST(GameNotation, ReadsTheManagersSgfFirstGame) {
    // Of the first move only the square is compared with the table; of the last one the side and
    // the clock are compared as well.
    struct Case {
        const char* file;
        int size;
        bool exact;
        std::size_t moves;
        GameMove first;
        GameMove last;
    };
    // The move counts are odd, so with crosses beginning, the last move is crosses' too.
    const Case cases[] = {
        // ;B[ei]C[opening move] ... ;B[bg]C[0ms]; the moves took 883 ms in all.
        {"match-15x15-exact5.sgf", 15, true, 19, Move(4, 8, Crosses, 0), Move(1, 6, Crosses, 8)},
        {"match-16x16-freestyle.sgf", 16, false, 21, Move(5, 9, Crosses, 0),
         Move(2, 9, Crosses, 16)},
        {"match-20x20-freestyle.sgf", 20, false, 23, Move(7, 11, Crosses, 0),
         Move(4, 7, Crosses, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // These files hold several games each; ReadRecordFile must stop after the first and not
        // add the moves of the next.
        const notation::ReadResult r = notation::ReadRecordFile(Data(c.file));
        ASSERT_TRUE(r.Ok) << r.Error;
        EXPECT_EQ(r.Game.Size, c.size);
        EXPECT_EQ(r.Game.WinLength, 5);
        EXPECT_EQ(r.Game.ExactLength, c.exact);
        EXPECT_EQ(r.Game.FirstSide, Crosses);
        EXPECT_TRUE(r.Game.Setup.empty());
        ASSERT_EQ(r.Game.Moves.size(), c.moves);
        for (std::size_t i = 0; i < r.Game.Moves.size(); ++i) {
            EXPECT_EQ(r.Game.Moves[i].Side, i % 2 == 0 ? Crosses : Noughts) << "move " << i;
        }
        EXPECT_EQ(r.Game.Moves.front().X, c.first.X);
        EXPECT_EQ(r.Game.Moves.front().Y, c.first.Y);
        EXPECT_EQ(r.Game.Moves.back().X, c.last.X);
        EXPECT_EQ(r.Game.Moves.back().Y, c.last.Y);
        EXPECT_EQ(r.Game.Moves.back().Side, c.last.Side);
        EXPECT_EQ(r.Game.Moves.back().Clock, c.last.Clock);
    }
}

TEST(GameNotation, ReadsPiskvorkPsqWithItsTrailer) {
    const notation::ReadResult r = notation::ReadRecordFile(Data("manager_15x15.psq"));
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(r.Game.Size, 15);
    // Fatal, because the checks below index up to move 4.
    ASSERT_EQ(r.Game.Moves.size(), 5u);
    EXPECT_EQ(r.Game.Moves[0].X, 7);
    EXPECT_EQ(r.Game.Moves[0].Y, 7);
    EXPECT_EQ(r.Game.Moves[1].Side, Noughts);
    EXPECT_EQ(r.Game.Moves[4].X, 6);
    // 1562 + 1031 + 2015 + 984 ms.
    EXPECT_EQ(r.Game.Moves[4].Clock, 55);
}

TEST(GameNotation, SgfReaderFollowsTheMainLineAndFillsInSkips) {
    // At each fork the first branch is followed, so W[ee] and W[ff] are left out, and the second
    // tree with its board of 30 is not looked at. W[bb] and W[cc] are two noughts moves in a row,
    // so a skip of crosses is put between them.
    const notation::ReadResult r = ReadRecord(
        "(;GM[4]SZ[9]WL[6]\n;B[aa](;W[bb];W[cc]C[250ms];B[]HT[1](;W[dd])(;W[ee]))(;W[ff]))\n"
        "(;GM[4]SZ[30])");
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(r.Game.Size, 9);
    EXPECT_EQ(r.Game.WinLength, 6);
    // The skip that was filled in keeps the clock of the move before it, 0; the 250 ms belong to
    // W[cc] and bring the clock to 2.
    const std::vector<GameMove> expected = {Move(0, 0, Crosses, 0), Move(1, 1, Noughts, 0),
                                            Skip(Crosses, 0),       Move(2, 2, Noughts, 2),
                                            Skip(Crosses, 2),       Move(3, 3, Noughts, 2)};
    GameMoves want;
    want.Size = 9;
    want.WinLength = 6;
    want.Moves = expected;
    // The hint mark stands on the empty B[], so it belongs to the written skip, not to the one
    // filled in.
    want.Moves[4].Hint = true;
    ExpectSame(r.Game, want);
}

// Each message is matched by the part that tells its case apart, so the wording around it may
// change. Places in messages count from one: W[ap] is X=1, Y=16.
TEST(GameNotation, RefusesBadRecordsEachWithItsOwnMessage) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* message; // a part of the message
    };
    const Case cases[] = {
        {"empty", "  \n", "Файл пуст"},
        {"binary junk", std::string("(;GM[4]\nSZ[15]\0\x01\x02", 17), "строке 2 двоичные данные"},
        {"neither format", "Hello, world\n", "ни SGF"},
        {"SGF cut in a value", "(;GM[4]SZ[15];B[hh];W[h",
         "значение свойства на строке 1 не закрыто"},
        {"SGF cut after a move", "(;GM[4]SZ[15]\n;B[hh];W[hi]",
         "не закрыта скобкой «)» (строка 2)"},
        {"SGF off the board", "(;GM[4]SZ[15]\n;B[hh]\n;W[ap])",
         "строка 3, ход 2 (W[ap]): поле X=1, Y=16 вне доски 15 x 15"},
        {"SGF on a taken square", "(;GM[4]SZ[15];B[hh];W[ii];B[hh])",
         "ход 3 (B[hh]): поле X=8, Y=8 уже занято"},
        {"SGF set-up on a taken square", "(;GM[4]AB[aa]AW[aa])",
         "расстановка AW[aa]: поле X=1, Y=1 уже занято"},
        {"SGF square not two letters", "(;GM[4];B[h8])", "ход 1 (B[h8]): непонятное поле"},
        {"SGF board too large", "(;GM[4]SZ[23];B[aa])", "(SZ[23]) вне пределов от 5 до 22"},
        {"SGF board too small", "(;GM[4]SZ[4])", "(SZ[4]) вне пределов"},
        {"SGF board not square", "(;GM[4]SZ[15:13])", "не квадратная"},
        {"SGF of go", "(;GM[1]SZ[19];B[pd])", "другой игры (GM[1])"},
        {"SGF without a game", "(;SZ[15];B[hh])", "нет свойства GM[4]"},
        {"SGF of renju", "(;GM[4]RU[4];B[hh])", "RU[4]"},
        {"SGF length beyond the board", "(;GM[4]SZ[6]WL[7])", "WL[7]) вне пределов от 5 до 6"},
        {"SGF property without a value", "(;GM[4]SZ;B[aa])", "нет значения"},
        {"SGF stray character", "(;GM[4]}", "неожиданный знак «}»"},
        {"SGF nested too deep", std::string(200, '(') + ";GM[4]", "слишком глубоко"},
        {"PSQ cut in a line", "Piskvorky 15x15, 11:11, 0\n8,8,0\n9,", "оборвана на строке 3"},
        {"PSQ cut in the header", "Piskvorky 15x1", "оборвана в первой строке"},
        {"PSQ off the board", "Piskvorky 15x15, 11:11, 0\n8,8,0\n16,1,0\n",
         "строка 3: ход 2: поле X=16, Y=1 вне доски 15 x 15"},
        {"PSQ square 0", "Piskvorky 15x15, 11:11, 0\n0,3,0\n", "поле X=0, Y=3 вне доски"},
        {"PSQ on a taken square", "Piskvorky 15x15, 11:11, 0\n8,8,0\n8,8,0\n",
         "строка 3: ход 2: поле X=8, Y=8 уже занято"},
        {"PSQ board too large", "Piskvorky 23x23, 11:11, 0\n", "23 x 23 вне пределов от 5 до 22"},
        {"PSQ board too small", "Piskvorky 4x4, 11:11, 0\n", "4 x 4 вне пределов"},
        {"PSQ board not square", "Piskvorky 20x15, 11:11, 0\n", "не квадратная"},
        {"PSQ without a size", "Piskvorky, 11:11, 0\n", "нет размера доски"},
        {"PSQ move of four fields", "Piskvorky 15x15, 11:11, 0\n1,2,3,4\n",
         "строка 2: ход должен быть записан"},
        {"PSQ move with letters", "Piskvorky 15x15, 11:11, 0\n1,b,3\n",
         "строка 2: ход должен быть записан"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const notation::ReadResult r = ReadRecord(c.bytes);
        EXPECT_FALSE(r.Ok);
        EXPECT_NE(r.Error.find(c.message), std::string::npos) << r.Error;
        // A collection's first game is refused the same way.
        const std::vector<notation::ReadResult> all = notation::ReadRecords(c.bytes);
        // Fatal, because front() on an empty list is undefined.
        ASSERT_FALSE(all.empty());
        EXPECT_FALSE(all.front().Ok);
        EXPECT_EQ(all.front().Error, r.Error);
    }
}

// Two games of a manager's match, on lines of their own; the bad game goes between them.
constexpr const char* FirstOfMatch =
    "(;FF[4]GM[4]GN[1]RU[0]SZ[16]PB[one]PW[two]RE[B+1]TE[Black win by five connection]\n"
    ";B[hh]C[opening move];W[hi]C[opening move];B[ii]C[120ms];W[jj]C[80ms])\n\n";
// Its result and its side to win differ from the first game's, so a reader that returned the first
// game twice would fail.
constexpr const char* LastOfMatch =
    "(;FF[4]GM[4]GN[3]RU[0]SZ[16]PB[two]PW[one]RE[W+1]TE[White win by five connection]\n"
    ";B[aa]C[opening move];W[bb]C[300ms])\n";

TEST(GameNotation, ReadsEveryGameOfACollectionPastABadOne) {
    struct Case {
        const char* name;
        const char* bad;     // the second game, or what stands in its place
        const char* message; // a part of its refusal
    };
    // The lines are the file's: the second game begins on line 4.
    const Case cases[] = {
        {"a move on a taken square",
         "(;FF[4]GM[4]GN[2]SZ[16]RE[W+1]\n;B[hh];W[ii]\n;B[hh]C[(opening)])\n\n",
         "строка 6, ход 3 (B[hh]): поле X=8, Y=8 уже занято"},
        {"another game", "(;FF[4]GM[1]SZ[19]RE[B+R];B[pd];W[dp])\n", "другой игры (GM[1])"},
        {"a board too large", "(;FF[4]GM[4]SZ[30]RE[B+1];B[aa])\n", "(SZ[30]) вне пределов"},
        // Broken syntax: the rest of the game is passed over up to the next line that
        // begins with "(", its variations among it.
        {"a stray character", "(;FF[4]GM[4]SZ[16]RE[B+1]\n;B[hh]};W[ii](;B[jj])\n;B[kk]C[12ms])\n",
         "строка 5: неожиданный знак «}»"},
        {"a move after the variations", "(;GM[4];B[aa](;W[bb])(;W[cc])\n;B[dd]\n;W[ee])\n",
         "строка 5: ход после вариантов"},
        {"text between the games", "Game 2 was lost.\n", "строка 4: неожиданный знак «G» между"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each bad text ends with a line break, which puts the last game's bracket at the start of
        // a line. After broken syntax the reader picks up again only there, so a new case needs
        // that line break too.
        const std::string bytes = std::string(FirstOfMatch) + c.bad + LastOfMatch;
        const std::vector<notation::ReadResult> games = notation::ReadRecords(bytes);
        // The bad part gives exactly one entry. Its leftover moves and variations must not turn up
        // as games or refusals of their own.
        ASSERT_EQ(games.size(), 3u);

        ASSERT_TRUE(games[0].Ok) << games[0].Error;
        EXPECT_EQ(games[0].Result, notation::Outcome::CrossesWon);
        ASSERT_EQ(games[0].Game.Moves.size(), 4u);
        EXPECT_EQ(games[0].Game.Moves[3].X, 9);
        // The opening moves state no time and count as zero; 120 + 80 ms make 2 tenths.
        EXPECT_EQ(games[0].Game.Moves[3].Clock, 2);

        EXPECT_FALSE(games[1].Ok);
        EXPECT_NE(games[1].Error.find(c.message), std::string::npos) << games[1].Error;

        ASSERT_TRUE(games[2].Ok) << games[2].Error;
        EXPECT_EQ(games[2].Result, notation::Outcome::NoughtsWon);
        EXPECT_EQ(games[2].Game.Size, 16);
        ASSERT_EQ(games[2].Game.Moves.size(), 2u);
        EXPECT_EQ(games[2].Game.Moves[1].X, 1);
        EXPECT_EQ(games[2].Game.Moves[1].Side, Noughts);
        EXPECT_EQ(games[2].Game.Moves[1].Clock, 3);
    }
}

TEST(GameNotation, ReadsTheManagersWholeMatches) {
    using enum notation::Outcome;
    // The length of the results list is also the number of games the file must give.
    struct Case {
        const char* file;
        std::vector<notation::Outcome> results;
    };
    const Case cases[] = {
        {"match-15x15-exact5.sgf", {CrossesWon, CrossesWon, NoughtsWon, CrossesWon}},
        {"match-16x16-freestyle.sgf", {CrossesWon, CrossesWon, NoughtsWon}},
        {"match-20x20-freestyle.sgf", {CrossesWon, CrossesWon}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<notation::ReadResult> games = notation::ReadRecordsFile(Data(c.file));
        ASSERT_EQ(games.size(), c.results.size());
        for (std::size_t i = 0; i < games.size(); ++i) {
            ASSERT_TRUE(games[i].Ok) << "game " << i + 1 << ": " << games[i].Error;
            EXPECT_EQ(games[i].Result, c.results[i]) << "game " << i + 1;
            // A line of five takes at least nine moves when the sides alternate: five by the
            // winner and four by the other side.
            EXPECT_GE(games[i].Game.Moves.size(), 9u) << "game " << i + 1;
        }
        const notation::ReadResult first = notation::ReadRecordFile(Data(c.file));
        ASSERT_TRUE(first.Ok);
        // The collection reader and the single-game reader must agree on the first game.
        ExpectSame(games.front().Game, first.Game);
        // The games differ: each is read from its own tree.
        EXPECT_NE(games[0].Game.Moves.size(), games[1].Game.Moves.size());
    }
}

TEST(GameNotation, ReadsTheResultAsTheRecordStatesIt) {
    using enum notation::Outcome;
    // A lone B or W, or one followed by a plus sign, names a winner; the word Black does not. A
    // result that is not understood leaves the record accepted and the result unstated.
    const std::pair<const char*, notation::Outcome> cases[] = {
        {"RE[B+1]", CrossesWon},
        {"RE[W+1]", NoughtsWon},
        {"RE[B+R]", CrossesWon},
        {"RE[W+Time]", NoughtsWon},
        {"RE[B]", CrossesWon},
        {"RE[0]", Drawn},
        {"RE[Draw]", Drawn},
        {"RE[draw]", Drawn},
        {"RE[?]", Unstated},
        {"RE[Void]", Unstated},
        {"RE[]", Unstated},
        {"RE[Black]", Unstated},
        {"", Unstated},
        // Colours are the sides as PB names them.
        {"PB[Нолики]PW[Крестики]RE[B+1]", NoughtsWon},
        {"PB[Нолики]PW[Крестики]RE[W+1]", CrossesWon},
    };
    for (const auto& [properties, result] : cases) {
        const std::string bytes = std::string("(;FF[4]GM[4]SZ[15]") + properties + ";B[hh])";
        const notation::ReadResult r = ReadRecord(bytes);
        ASSERT_TRUE(r.Ok) << bytes << ": " << r.Error;
        EXPECT_EQ(r.Result, result) << bytes;
    }
    const notation::ReadResult psq = notation::ReadRecordFile(Data("manager_15x15.psq"));
    ASSERT_TRUE(psq.Ok);
    EXPECT_EQ(psq.Result, Unstated);
}

TEST(GameNotation, ACollectionThatIsNoRecordIsOneRefusal) {
    TempFolder folder;
    // A binary byte refuses the whole text even between two good games, unlike the broken syntax
    // above, which costs one game. Likewise, plain text before the first game means that the
    // content is no record at all, although a valid game follows it.
    const std::pair<std::vector<notation::ReadResult>, const char*> cases[] = {
        {notation::ReadRecordsFile(folder / "none.sgf"), "Файла нет."},
        {notation::ReadRecords(" \n\n"), "Файл пуст"},
        {notation::ReadRecords(std::string(FirstOfMatch) + "\x01" + LastOfMatch),
         "на строке 4 двоичные данные"},
        {notation::ReadRecords("Hello\n(;GM[4];B[aa])\n"), "ни SGF"},
    };
    for (const auto& [games, message] : cases) {
        SCOPED_TRACE(message);
        ASSERT_EQ(games.size(), 1u);
        EXPECT_FALSE(games[0].Ok);
        EXPECT_NE(games[0].Error.find(message), std::string::npos) << games[0].Error;
    }
    // PSQ holds a single game, so the collection reader gives a list of one for it.
    const std::vector<notation::ReadResult> psq =
        notation::ReadRecordsFile(Data("manager_15x15.psq"));
    ASSERT_EQ(psq.size(), 1u);
    EXPECT_TRUE(psq[0].Ok) << psq[0].Error;
    EXPECT_EQ(psq[0].Game.Moves.size(), 5u);
}

TEST(GameNotation, ReadRecordFileRefusesMissingAndOverlongFiles) {
    TempFolder folder;
    EXPECT_EQ(notation::ReadRecordFile(folder / "none.sgf").Error, "Файла нет.");
    // A folder exists but cannot be read as a file, so its message differs from that of a missing
    // one.
    EXPECT_EQ(notation::ReadRecordFile(folder.Path.string()).Error, "Файл не удалось прочесть.");

    const std::string big = folder / "big.sgf";
    // The text around the filling adds 9 + 2 characters, so the file is 11 bytes over the limit,
    // and it is a valid record apart from its size.
    std::string bytes = "(;GM[4]C[" + std::string(notation::MaxRecordFileSize, 'x') + "])";
    WriteBytes(big, bytes);
    EXPECT_NE(notation::ReadRecordFile(big).Error.find("слишком велик"), std::string::npos);
    // Takes 20 characters out of the comment's value, which leaves the file 9 bytes under the
    // limit and its syntax whole. The size alone makes the difference between refusal and
    // acceptance.
    bytes.erase(10, 20);
    WriteBytes(big, bytes);
    EXPECT_TRUE(notation::ReadRecordFile(big).Ok);
}

TEST(GameNotation, FormatForFileNameByItsExtension) {
    // Case does not matter, and only the end of the last path component counts: a dot in a
    // folder's name gives no format, nor does a bare name equal to an extension.
    const std::pair<const char*, std::optional<Format>> cases[] = {
        {"game.sgf", Format::Sgf},   {"GAME.SGF", Format::Sgf}, {"/a.b/game.Psq", Format::Psq},
        {"game.kvs", std::nullopt},  {"sgf", std::nullopt},     {"dir.sgf/game", std::nullopt},
        {"game.sgf~", std::nullopt},
    };
    for (const auto& [name, format] : cases) {
        EXPECT_EQ(notation::FormatForFileName(name), format) << name;
    }
}

} // namespace
