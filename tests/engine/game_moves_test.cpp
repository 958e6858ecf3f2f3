#include "game_fixture.h"
#include "game_record.h"
#include "recording_host.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// A move list entry as a tuple, for comparing whole lists: x, y, side, hint, clock.
using Entry = std::tuple<int, int, int, bool, std::int32_t>;

std::vector<Entry> Entries(const TkvDat& game) {
    std::vector<Entry> v;
    for (const GameMove& m : game.GetMoves().Moves) {
        v.emplace_back(m.X, m.Y, m.Side, m.Hint, m.Clock);
    }
    return v;
}

void Tick(TkvDat& game, int tenths) {
    for (int i = 0; i < tenths; ++i) {
        game.TickClock();
    }
}

class GameMovesTest : public ::testing::Test {
protected:
    GameMovesTest() : host(game) { game.Reset(&AllAllowed); }

    TkvDat game;
    RecordingHost host;
};

TEST_F(GameMovesTest, KeepsSquareSideHintSkipAndClockInOrder) {
    EXPECT_TRUE(Entries(game).empty());
    Tick(game, 5);
    game.PlaceMove(7, 3); // crosses at x 3, y 7
    Tick(game, 2);
    game.Skip();                   // noughts pass
    game.Hint();                   // crosses, the computer's square
    ASSERT_TRUE(game.CountHint()); // noughts: a hint whose square was found elsewhere
    game.PlaceMove(0, 15);
    EXPECT_FALSE(game.PlaceMove(7, 3)); // taken: not a move

    const std::vector<Entry> moves = Entries(game);
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_EQ(moves[0], Entry(3, 7, Crosses, false, 5));
    EXPECT_EQ(moves[1], Entry(-1, -1, Noughts, false, 7));
    const GameMove& hint = game.GetMoves().Moves[2];
    EXPECT_EQ(game.GetCell(hint.Y, hint.X), Crosses);
    EXPECT_EQ(std::tie(hint.Side, hint.Hint, hint.Clock), std::tuple(Crosses, true, 7));
    EXPECT_EQ(moves[3], Entry(15, 0, Noughts, true, 7));
    EXPECT_EQ(game.GetMoves().FirstSide, Crosses);
    EXPECT_EQ(game.GetMoves().Size, BoardSize);
    EXPECT_TRUE(game.GetMoves().Setup.empty());
}

TEST_F(GameMovesTest, AHintNotPlayedMarksNoLaterMove) {
    // The hint's search may be abandoned: an undo or a skip comes before its square.
    game.PlaceMove(1, 1);
    game.PlaceMove(2, 2);
    ASSERT_TRUE(game.CountHint());
    game.Undo();
    game.PlaceMove(3, 3);
    ASSERT_TRUE(game.CountHint());
    game.Skip();
    game.PlaceMove(4, 4);
    EXPECT_EQ(Entries(game), (std::vector<Entry>{{3, 3, Crosses, false, 0},
                                                 {-1, -1, Noughts, false, 0},
                                                 {4, 4, Crosses, false, 0}}));
}

TEST_F(GameMovesTest, UndoTakesBackTheEntriesOfItsTwoStones) {
    game.PlaceMove(0, 0);
    game.Skip();          // noughts
    game.PlaceMove(1, 1); // crosses
    game.PlaceMove(2, 2); // noughts
    game.PlaceMove(3, 3); // crosses
    game.PlaceMove(4, 4); // noughts
    game.Undo();
    EXPECT_EQ(Entries(game), (std::vector<Entry>{{0, 0, Crosses, false, 0},
                                                 {-1, -1, Noughts, false, 0},
                                                 {1, 1, Crosses, false, 0},
                                                 {2, 2, Noughts, false, 0}}));
    game.Undo(); // refused until both have placed again
    EXPECT_EQ(Entries(game).size(), 4u);

    host.State = gsPaused;
    game.Skip();
    game.Hint();
    EXPECT_EQ(Entries(game).size(), 4u);
}

TEST_F(GameMovesTest, ANewGameAndAChangeOfOptionsStartANewList) {
    game.PlaceMove(5, 5);
    Tick(game, 3);
    game.Reset();
    EXPECT_TRUE(Entries(game).empty());
    EXPECT_EQ(game.GetMoves().StartClock, 0);

    game.PlaceMove(5, 5);
    OptionsTransfer transfer;
    transfer.BothSides = 1;
    transfer.NoughtsFirst = 1;
    transfer.WinLengthText[0] = '7';
    ASSERT_EQ(game.OptionsFromDialog(transfer), OptionsResult::Applied);
    EXPECT_TRUE(Entries(game).empty());
    EXPECT_EQ(game.GetMoves().FirstSide, Noughts);
    EXPECT_EQ(game.GetMoves().WinLength, 7);
}

TEST_F(GameMovesTest, AResumedGameStartsFromItsLoadedPosition) {
    TempFolder folder;
    const std::string file = folder / "game.kvs";
    game.PlaceMove(7, 7); // crosses
    game.PlaceMove(8, 8); // noughts
    game.PlaceMove(9, 9); // crosses
    Tick(game, 42);
    ASSERT_TRUE(game.Save(file));
    const std::vector<unsigned char> saved = ReadBytes(file);

    TkvDat resumed;
    RecordingHost resumedHost(resumed);
    ASSERT_TRUE(resumed.Load(file));
    const GameMoves& moves = resumed.GetMoves();
    EXPECT_TRUE(moves.Moves.empty());
    EXPECT_EQ(moves.FirstSide, Noughts);
    EXPECT_EQ(moves.StartClock, 42);
    ASSERT_EQ(moves.Setup.size(), 3u);
    EXPECT_EQ(std::tie(moves.Setup[1].X, moves.Setup[1].Y, moves.Setup[1].Side),
              std::tuple(8, 8, Noughts));

    // The file knows no move list: saving the resumed game writes the same bytes.
    ASSERT_TRUE(resumed.Save(file));
    EXPECT_EQ(ReadBytes(file), saved);

    // The loaded marks let the first undo take back stones of the set-up.
    resumed.PlaceMove(0, 0); // noughts
    resumed.Undo();          // noughts' (0, 0) and crosses' (9, 9)
    EXPECT_TRUE(resumed.GetMoves().Moves.empty());
    EXPECT_EQ(resumed.GetMoves().Setup.size(), 2u);
}

} // namespace
