/*
 * Drives a game record through options, moves, undo, skips, hints, results and computer play, and
 * checks the board together with what the host is told. The host's state decides whether undo,
 * skip and hint are open, and its call list is cleared before a step so that it holds just that
 * step's calls. Squares are passed row first, while marks are read back as x and y. Cells and
 * results number the sides 1 and 2, but the per-side getters use 0 and 1. Marks hold each side's
 * last stone until a result is found, when they are rewritten.
 */
#include "computer_player.h"
#include "game_fixture.h"
#include "game_record.h"
#include "option_source.h"
#include "recording_host.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Calls = std::vector<std::string>;

TEST(GameRecord, DefaultsAndReset) {
    TkvDat game;
    EXPECT_EQ(game.GetFirstSide(), 0);
    EXPECT_EQ(game.GetWinLength(), 5);
    EXPECT_EQ(game.GetHumanPlays(0), 1);
    EXPECT_EQ(game.GetHumanPlays(1), 0);
    EXPECT_EQ(game.GetAllowed(0), 1);
    EXPECT_EQ(game.GetAllowed(1), 1);
    EXPECT_EQ(game.GetAllowed(2), 0);
    // An index outside the flags reads as zero, not as a neighbouring field.
    EXPECT_EQ(game.GetHumanPlays(2), 0);
    EXPECT_EQ(game.GetAllowed(-1), 0);
    EXPECT_EQ(game.SideToMove(), 1);
    EXPECT_TRUE(game.IsHumanToMove());

    RecordingHost host(game);
    game.PlaceMove(3, 4);
    game.TickClock();
    game.Reset();
    EXPECT_EQ(game.GetMoveCount(), 0);
    EXPECT_EQ(game.GetClock(), 0);
    EXPECT_EQ(game.GetCell(3, 4), 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(game.GetMarkX(i), -1);
        EXPECT_EQ(game.GetMarkY(i), -1);
    }
}

TEST(GameRecord, ResetTakesTheOptionsFromSettings) {
    // In order: who plays crosses and noughts, the undo, skip and hint permissions, the first side
    // and the win length.
    const GameOptions options{0, 1, 0, 7, 1, 1, 9};
    TkvDat game(&options);
    EXPECT_EQ(game.GetHumanPlays(0), 0);
    EXPECT_EQ(game.GetHumanPlays(1), 1);
    EXPECT_EQ(game.GetAllowed(0), 0);
    EXPECT_EQ(game.GetAllowed(1), 1); // any non-zero value is a set flag
    EXPECT_EQ(game.GetAllowed(2), 1);
    EXPECT_EQ(game.GetWinLength(), 9);
    EXPECT_EQ(game.SideToMove(), 2); // noughts first
    EXPECT_TRUE(game.IsHumanToMove());

    // Reset without settings keeps the options.
    game.Reset();
    EXPECT_EQ(game.GetWinLength(), 9);
    EXPECT_EQ(game.SideToMove(), 2);
}

TEST(GameRecord, PlaceMoveAlternatesAndReports) {
    TkvDat game;
    RecordingHost host(game);
    ASSERT_TRUE(game.PlaceMove(2, 5));
    EXPECT_EQ(game.GetCell(2, 5), 1);
    // Row 2, column 5 went in, so the mark has x 5 and y 2.
    EXPECT_EQ(game.GetMarkX(0), 5);
    EXPECT_EQ(game.GetMarkY(0), 2);
    EXPECT_EQ(game.GetMoveCount(), 1);
    EXPECT_EQ(game.SideToMove(), 2);
    EXPECT_FALSE(game.IsHumanToMove());
    EXPECT_EQ(host.Calls, (Calls{"refresh", "after"}));

    ASSERT_TRUE(game.PlaceMove(15, 0));
    EXPECT_EQ(game.GetCell(15, 0), 2);
    EXPECT_EQ(game.GetMarkX(1), 0);
    EXPECT_EQ(game.GetMarkY(1), 15);
    EXPECT_EQ(game.GetMarkX(3), 0); // the index is taken modulo 2
}

TEST(GameRecord, PlaceMoveRefusesOccupiedAndOutside) {
    TkvDat game;
    RecordingHost host(game);
    ASSERT_TRUE(game.PlaceMove(7, 7));
    host.Calls.clear();
    // The taken square comes first, then one square just past each of the four edges.
    for (const auto& [y, x] : {std::pair{7, 7}, {-1, 0}, {0, -1}, {16, 3}, {3, 16}}) {
        EXPECT_FALSE(game.PlaceMove(y, x)) << y << "," << x;
        // Reading a cell outside the board gives 0 as well, so the same check covers all five
        // squares.
        EXPECT_EQ(game.GetCell(y, x), y == 7 ? 1 : 0);
    }
    EXPECT_EQ(game.GetMoveCount(), 1);
    EXPECT_EQ(game.GetMarkX(1), -1);
    EXPECT_TRUE(host.Calls.empty());
}

TEST(GameRecord, UndoTakesBackOneMoveOfEachSide) {
    TkvDat game;
    RecordingHost host(game);
    game.PlaceMove(0, 0);
    EXPECT_FALSE(game.CanUndo()) << "one stone only";
    game.PlaceMove(1, 1);
    game.PlaceMove(2, 2);
    game.PlaceMove(3, 3);
    ASSERT_TRUE(game.CanUndo());
    // Undo removes one stone of each side, so the turn stays with the same side.
    const int side = game.SideToMove();
    host.Calls.clear();
    game.Undo();
    EXPECT_EQ(host.Calls, (Calls{"sound 4", "refresh"}));
    EXPECT_EQ(game.GetMoveCount(), 2);
    EXPECT_EQ(game.GetCell(2, 2), 0);
    EXPECT_EQ(game.GetCell(3, 3), 0);
    EXPECT_EQ(game.GetCell(0, 0), 1);
    EXPECT_EQ(game.GetCell(1, 1), 2);
    EXPECT_EQ(game.SideToMove(), side);
    // The marks do not fall back to the earlier stones at (0, 0) and (1, 1), so a second undo is
    // refused until both sides have placed again.
    EXPECT_FALSE(game.CanUndo()) << "the marks are gone";
    host.Calls.clear();
    game.Undo();
    EXPECT_TRUE(host.Calls.empty());
    EXPECT_EQ(game.GetMoveCount(), 2);
}

TEST(GameRecord, UndoSkipHintNeedPlayAndPermission) {
    struct Case {
        int state;
        int allowed[3];
    };
    // The first four cases have every permission but the wrong state; the last is in play with no
    // permission.
    const Case refused[] = {
        {gsPaused, {1, 1, 1}},     {gsDemo, {1, 1, 1}},    {gsStopped, {1, 1, 1}},
        {gsTransition, {1, 1, 1}}, {gsPlaying, {0, 0, 0}},
    };
    for (const Case& c : refused) {
        GameOptions options = AllAllowed;
        // A person plays both sides and crosses start, which leaves the case's own state or
        // permissions as the cause of a refusal.
        options.HumanPlays[0] = options.HumanPlays[1] = 1;
        options.FirstSide = 0;
        options.WinLength = 5;
        for (int i = 0; i < 3; ++i) {
            options.Allowed[i] = c.allowed[i];
        }
        TkvDat game(&options);
        // The host starts in play and changes state after the two moves, so both marks are set and
        // an undo would otherwise be possible.
        RecordingHost host(game, gsPlaying);
        game.PlaceMove(4, 4);
        game.PlaceMove(5, 5);
        host.State = c.state;
        host.Calls.clear();
        EXPECT_FALSE(game.CanUndo());
        game.Undo();
        game.Skip();
        game.Hint();
        EXPECT_TRUE(host.Calls.empty()) << "state " << c.state;
        EXPECT_EQ(game.GetMoveCount(), 2);
        EXPECT_EQ(Stones(game), 2);
        EXPECT_EQ(game.GetHintCount(0), 0);
    }
}

TEST(GameRecord, SkipPassesTheTurnAndBlocksUndo) {
    TkvDat game;
    RecordingHost host(game);
    game.PlaceMove(4, 4);
    game.PlaceMove(5, 5);
    host.Calls.clear();
    game.Skip(); // crosses pass
    EXPECT_EQ(host.Calls, (Calls{"sound 5", "refresh"}));
    // A skip counts as a move: two stones, but a count of 3.
    EXPECT_EQ(game.GetMoveCount(), 3);
    EXPECT_EQ(game.SideToMove(), 2);
    EXPECT_EQ(game.GetMarkX(0), -1);
    EXPECT_EQ(game.GetMarkX(1), 5);
    EXPECT_FALSE(game.CanUndo());
    game.PlaceMove(6, 6); // a nought
    EXPECT_FALSE(game.CanUndo()) << "crosses have not moved since passing";
    game.PlaceMove(7, 7); // a cross
    EXPECT_TRUE(game.CanUndo());
}

TEST(GameRecord, HintPlaysTheComputersMoveForTheMover) {
    // The default options do not allow hints.
    GameOptions options = AllAllowed;
    options.HumanPlays[1] = 1;
    TkvDat game(&options);
    RecordingHost host(game);
    game.PlaceMove(7, 7);  // cross
    game.PlaceMove(0, 15); // nought
    host.Calls.clear();
    game.Hint();
    EXPECT_EQ(game.GetHintCount(0), 1);
    EXPECT_EQ(game.GetHintCount(1), 0);
    EXPECT_EQ(game.GetMoveCount(), 3);
    EXPECT_EQ(host.Calls, (Calls{"sound 6", "refresh", "after"}));
    // The cross at (7, 7) is on the first stretch found with the most stones, and is
    // extended at its last end; the nought's (15, 0) lies on a stretch found later.
    int crosses = 0;
    // Counts the crosses instead of naming the hinted square: the one at (7, 7) and the one the
    // hint placed make two.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            crosses += game.GetCell(y, x) == 1;
        }
    }
    EXPECT_EQ(crosses, 2);
}

TEST(GameRecord, ClockCountsOneTenthPerTick) {
    TkvDat game;
    for (int i = 0; i < 1234; ++i) {
        game.TickClock();
    }
    EXPECT_EQ(game.GetClock(), 1234);
}

TEST(GameRecord, SideChar) {
    EXPECT_EQ(SideChar(1), 'X');
    // Noughts print as the digit zero, while the board patterns below use the letter O.
    EXPECT_EQ(SideChar(2), '0');
    for (const int cell : {0, 3, -1, 255}) {
        EXPECT_EQ(SideChar(cell), ' ');
    }
}

// Plays crosses on (x, 5) and noughts on (x, 9) alternately, five each.
void PlayRows(TkvDat& game, int crossesUpTo) {
    // Noughts stop at four stones, so they cannot win. With crossesUpTo at 4 both rows hold four
    // and crosses are to move, which makes (5, 4) the deciding square.
    for (int x = 0; x < 5; ++x) {
        if (x < crossesUpTo) {
            game.PlaceMove(5, x);
        }
        if (x < 4) {
            game.PlaceMove(9, x);
        }
    }
}

TEST(GameResult, WinMarksTheLineAndIsStable) {
    TkvDat game;
    RecordingHost host(game);
    PlayRows(game, 4);
    EXPECT_EQ(game.GameResult(), 0);
    EXPECT_EQ(game.GetMarkX(0), 3) << "undecided: the marks stay the last moves";
    game.PlaceMove(5, 4);
    // Finding the win moves the marks to the two ends of the line, (0, 5) and (4, 5), whichever
    // side won. Asking a second time shows that the result does not depend on the marks it has
    // overwritten.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(game.GameResult(), 1);
        EXPECT_EQ(game.GetMarkX(0), 0);
        EXPECT_EQ(game.GetMarkY(0), 5);
        EXPECT_EQ(game.GetMarkX(1), 4);
        EXPECT_EQ(game.GetMarkY(1), 5);
    }
}

// A full board without a line of 5: rows of XXOO, each shifted two squares from the one
// above, so that columns alternate and both diagonals go in pairs.
const std::array<const char*, 16> NoLine = {
    "XXOOXXOOXXOOXXOO", "OOXXOOXXOOXXOOXX", "XXOOXXOOXXOOXXOO", "OOXXOOXXOOXXOOXX",
    "XXOOXXOOXXOOXXOO", "OOXXOOXXOOXXOOXX", "XXOOXXOOXXOOXXOO", "OOXXOOXXOOXXOOXX",
    "XXOOXXOOXXOOXXOO", "OOXXOOXXOOXXOOXX", "XXOOXXOOXXOOXXOO", "OOXXOOXXOOXXOOXX",
    "XXOOXXOOXXOOXXOO", "OOXXOOXXOOXXOOXX", "XXOOXXOOXXOOXXOO", "OOXXOOXXOOXXOOXX",
};

// Plays the drawn board square by square, skipping turns where the pattern needs the
// other side, and places (15, 15) last.
void Fill(TkvDat& game, std::array<const char*, 16> rows) {
    auto place = [&game, &rows](int y, int x) {
        const int side = rows[y][x] == 'X' ? 1 : 2;
        // One skip is enough, as it hands the turn to the other side. Row 0 starts XX, so noughts
        // already pass before the second square.
        if (game.SideToMove() != side) {
            game.Skip();
        }
        ASSERT_TRUE(game.PlaceMove(y, x));
    };
    // Stops at (15, 14), so the game can be seen undecided before the last square is filled.
    for (int i = 0; i < 255; ++i) {
        place(i / 16, i % 16);
    }
    ASSERT_EQ(game.GameResult(), 0);
    place(15, 15);
    ASSERT_TRUE(game.IsBoardFull());
}

TEST(GameResult, FullBoardWithoutLineIsADraw) {
    TkvDat game;
    RecordingHost host(game);
    Fill(game, NoLine);
    EXPECT_EQ(game.GameResult(), -1);
    // A draw has no line to show, so it clears both marks.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(game.GetMarkX(i), -1);
        EXPECT_EQ(game.GetMarkY(i), -1);
    }
    host.Calls.clear();
    // With no empty square left, neither call places a stone or reports to the host.
    game.ComputerMove();
    game.RandomMove();
    EXPECT_TRUE(host.Calls.empty());
}

TEST(GameResult, LastSquareCompletingALineWins) {
    // Two more crosses in column 15 make (15, 15) the end of a column of five.
    auto rows = NoLine;
    rows[12] = "XXOOXXOOXXOOXXOX";
    rows[14] = "XXOOXXOOXXOOXXOX";
    TkvDat game;
    RecordingHost host(game);
    Fill(game, rows);
    EXPECT_EQ(game.GameResult(), 1);
    // The line starts at row 11 because (10, 15) holds a nought. Rows 11 and 13 already end in a
    // cross, so the two changed rows close the gaps.
    EXPECT_EQ(game.GetMarkX(0), 15);
    EXPECT_EQ(game.GetMarkY(0), 11);
    EXPECT_EQ(game.GetMarkX(1), 15);
    EXPECT_EQ(game.GetMarkY(1), 15);
}

// The random square comes from the record's own generator, the row drawn first: the same
// seed gives the same square, and two records draw apart from each other.
TEST(ComputerMoves, RandomSquareOnAnEmptyBoardDrawsTheRowFirst) {
    for (const std::uint64_t seed : {1ull, 77ull, 2024ull, ~0ull}) {
        SquareRandom expected(seed);
        // Two statements fix the order of the draws; as arguments of a single call they could be
        // evaluated in either order.
        const int y = static_cast<int>(expected() % 16);
        const int x = static_cast<int>(expected() % 16);
        TkvDat game;
        RecordingHost host(game);
        game.SeedRandom(seed);
        TkvDat other; // another record's draws leave this one's alone
        other.SeedRandom(seed);
        // Drawn between the seeding of the first record and its move, so a generator shared by
        // both would shift the expected square.
        other.RandomMove();
        // An empty board has no stretch to extend or block, so this falls back to the same random
        // square as RandomMove.
        game.ComputerMove();
        EXPECT_EQ(game.GetCell(y, x), 1) << "seed " << seed;
        EXPECT_EQ(other.GetCell(y, x), 1) << "seed " << seed;
        EXPECT_EQ(Stones(game), 1);
    }
}

TEST(ComputerMoves, ComputerTurnLeavesThePersonsTurnAlone) {
    TkvDat game; // a person plays crosses, who move first
    RecordingHost host(game);
    // Crosses belong to a person, so this call must leave the board empty. After the cross is
    // placed the turn is the computer's and the same call plays.
    game.ComputerTurn();
    EXPECT_EQ(Stones(game), 0);
    game.PlaceMove(7, 7);
    game.ComputerTurn();
    EXPECT_EQ(game.GetCell(6, 6), 2) << "the nought blocks at the first end";
    EXPECT_EQ(game.GetMoveCount(), 2);
}

TEST(ComputerMoves, SelfPlayRunsToItsEnd) {
    // The lengths run from the usual five to a line across the whole board.
    for (const int length : {5, 7, 16}) {
        GameOptions options = AllAllowed;
        options.FirstSide = 1;
        options.WinLength = static_cast<std::int8_t>(length);
        TkvDat game(&options);
        RecordingHost host(game, gsDemo);
        game.SeedRandom(static_cast<std::uint64_t>(length));
        int moves = 0;
        // The board has 256 squares, so the limit ends a game that never gets a result: a 257th
        // move could not add a stone and would fail the count below.
        while (game.GameResult() == 0 && moves <= 256) {
            game.ComputerMove();
            ++moves;
            ASSERT_EQ(Stones(game), moves) << "one stone per move";
        }
        const int result = game.GameResult();
        EXPECT_TRUE(result == -1 || result == 1 || result == 2) << result;
        EXPECT_LE(moves, 256);
    }
}

} // namespace
