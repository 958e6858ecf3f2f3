/*
 * Replays the opening turns of a recorded game into a game record and checks that play can go on
 * from that position. The sample record serves every test: unchanged, with its sides swapped, or
 * spoiled in one respect for each refusal. The number passed beside the record is how many of its
 * turns to replay, so zero leaves just the set-up stones. Options that describe the recorded game,
 * such as the first side and the win length, come from the record, while who plays which side
 * comes from the options.
 */
#include "game_fixture.h"
#include "game_moves.h"

#include <gtest/gtest.h>

namespace {

// Crosses, noughts, crosses with a hint, noughts skip, crosses: five turns, crosses' last
// stone at (9, 9), noughts to move.
GameMoves FiveTurns() {
    GameMoves g;
    g.WinLength = 6;
    // The sixth entry lies beyond the five turns, so a start from turn 5 can show that later moves
    // stay out.
    const struct {
        int x, y, side;
        bool hint;
    } moves[] = {{7, 7, Crosses, false},   {8, 8, Noughts, false}, {8, 7, Crosses, true},
                 {-1, -1, Noughts, false}, {9, 9, Crosses, false}, {3, 3, Noughts, false}};
    std::int32_t clock = 0;
    for (const auto& m : moves) {
        // The clock of a turn is the running total, not the time that turn took: 37, 74 and so on,
        // 185 after the fifth.
        clock += 37;
        g.Moves.push_back(GameMove{m.x, m.y, m.side, m.hint, clock});
    }
    return g;
}

TEST(StartFrom, PlaysOnFromTheRecordedPositionWithTheOptionsOfNow) {
    GameOptions options = AllAllowed;
    options.FirstSide = 1; // noughts first, which the record overrides
    TkvDat game(&options);
    ASSERT_TRUE(game.StartFrom(FiveTurns(), 5));

    // One of the five turns is a skip, which counts as a move but leaves no stone.
    EXPECT_EQ(Stones(game), 4);
    // Cells are read row first, while the record stores x first: the hinted cross at x 8, y 7 is
    // cell (7, 8).
    EXPECT_EQ(game.GetCell(7, 8), Crosses);
    EXPECT_EQ(game.GetCell(8, 8), Noughts);
    EXPECT_EQ(game.GetCell(3, 3), 0) << "the sixth move is not played";
    EXPECT_EQ(game.SideToMove(), Noughts);
    EXPECT_EQ(game.GetMoveCount(), 5);
    EXPECT_EQ(game.GetClock(), 5 * 37);
    EXPECT_EQ(game.GetWinLength(), 6);
    EXPECT_EQ(game.GetHintCount(0), 1);
    EXPECT_EQ(game.GetHintCount(1), 0);
    EXPECT_EQ(game.GetMarkX(0), 9);
    EXPECT_EQ(game.GetMarkY(0), 9);
    EXPECT_EQ(game.GetMarkX(1), -1) << "noughts' last turn was a skip";
    EXPECT_EQ(game.GetHumanPlays(0), 1);
    EXPECT_EQ(game.GetHumanPlays(1), 0);
    EXPECT_EQ(game.GetMoves().Moves.size(), 5u);

    // The game goes on from there: noughts' move, then both last moves can be undone.
    PlayingHost host;
    game.SetHost(&host);
    // The skip left noughts without a mark, and this stone gives them one. Crosses' mark comes
    // from the replay, so the undo takes back a replayed stone too.
    ASSERT_TRUE(game.PlaceMove(0, 0));
    EXPECT_EQ(game.SideToMove(), Crosses);
    ASSERT_TRUE(game.CanUndo());
    game.Undo();
    EXPECT_EQ(game.GetCell(9, 9), 0);
    EXPECT_EQ(game.GetCell(0, 0), 0);
    EXPECT_EQ(game.SideToMove(), Crosses) << "crosses' last move is to be made again";
}

TEST(StartFrom, TheStartOfTheRecordIsItsFirstSidesTurn) {
    GameMoves g = FiveTurns();
    g.FirstSide = Noughts;
    // Every side is swapped along with the first side, so the turns still alternate from noughts.
    for (GameMove& m : g.Moves) {
        m.Side = Opponent(m.Side);
    }
    g.Setup.push_back(SetupStone{0, 15, Crosses});
    TkvDat game(&AllAllowed);
    ASSERT_TRUE(game.StartFrom(g, 0));
    EXPECT_EQ(game.SideToMove(), Noughts);
    EXPECT_EQ(Stones(game), 1);
    EXPECT_EQ(game.GetClock(), 0);
    EXPECT_FALSE(game.CanUndo());
}

TEST(StartFrom, RefusesWhatTheGameCannotPlayAndLeavesTheRecordAsItWas) {
    const auto with = [](auto change) {
        // Each case changes its own fresh copy, so one fault cannot hide another.
        GameMoves g = FiveTurns();
        change(g);
        return g;
    };
    const struct {
        const char* name;
        GameMoves game;
        std::size_t moves;
    } cases[] = {
        {"board 15", with([](GameMoves& g) { g.Size = 15; }), 3},
        {"exact length", with([](GameMoves& g) { g.ExactLength = true; }), 3},
        {"length 4", with([](GameMoves& g) { g.WinLength = 4; }), 3},
        {"past the end", FiveTurns(), 7},
        {"taken square", with([](GameMoves& g) { g.Moves[2].X = 7; }), 3},
        {"off the board", with([](GameMoves& g) { g.Moves[1].Y = 16; }), 3},
        {"set-up stone taken", with([](GameMoves& g) {
             g.Setup.push_back({7, 7, Noughts});
         }),
         1},
        {"a line", with([](GameMoves& g) {
             // Crosses fill the even entries, so the ninth move is their fifth in row 0 and the
             // game would already be decided.
             g.WinLength = 5;
             g.Moves.clear();
             for (int i = 0; i < 5; ++i) {
                 g.Moves.push_back(GameMove{i, 0, Crosses, false, 0});
                 g.Moves.push_back(GameMove{i, 5, Noughts, false, 0});
             }
         }),
         9},
    };
    TkvDat game(&AllAllowed);
    PlaySomeMoves(game);
    const auto before = Snapshot(game);
    const std::size_t history = game.GetMoves().Moves.size();
    for (const auto& c : cases) {
        EXPECT_FALSE(game.StartFrom(c.game, c.moves)) << c.name;
        EXPECT_EQ(Snapshot(game), before) << c.name;
        EXPECT_EQ(game.GetMoves().Moves.size(), history) << c.name;
    }
}

} // namespace
