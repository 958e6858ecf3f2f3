#pragma once

#include "board.h"
#include "game_host.h"
#include "game_record.h"
#include "option_source.h"

#include <cstdint>
#include <vector>

// Game records for tests, without a screen.

// Options for a game record under test: a person plays crosses against the computer,
// crosses first, five in a row, and undo, skipping and hints all allowed, so that every
// operation can be tried. Tests change the fields they need.
inline const GameOptions AllAllowed{1, 0, 1, 1, 1, 0, 5};

// The application as the rules see it during a game: always playing, no screen.
struct PlayingHost : GameHost {
    int GetGameState() const override { return gsPlaying; }
    void RefreshBoard() override {}
    void AfterMove() override {}
};

// The stones on the board.
inline int Stones(const TkvDat& game) {
    int n = 0;
    for (int y = 0; y < BoardSize; ++y) {
        for (int x = 0; x < BoardSize; ++x) {
            n += game.GetCell(y, x) != 0;
        }
    }
    return n;
}

// Everything a game record shows, to tell whether an operation changed it: the cells row
// by row, then per side the marks, whether a person plays it and its hints, then the
// three allowed flags, the first side, the move count, the winning length and the clock.
inline std::vector<std::int64_t> Snapshot(const TkvDat& game) {
    std::vector<std::int64_t> v;
    for (int y = 0; y < BoardSize; ++y) {
        for (int x = 0; x < BoardSize; ++x) {
            v.push_back(game.GetCell(y, x));
        }
    }
    for (int i = 0; i < 2; ++i) {
        v.insert(v.end(),
                 {game.GetMarkX(i), game.GetMarkY(i), game.GetHumanPlays(i), game.GetHintCount(i)});
    }
    for (int i = 0; i < 3; ++i) {
        v.push_back(game.GetAllowed(i));
    }
    v.insert(v.end(),
             {game.GetFirstSide(), game.GetMoveCount(), game.GetWinLength(), game.GetClock()});
    return v;
}

// Where the noughts' hint count stands in a Snapshot.
constexpr std::size_t SnapshotNoughtsHints = SquareCount + 4 + 3;

// A game under way: some stones of each side, a running clock, hints taken.
inline void PlaySomeMoves(TkvDat& game) {
    GameOptions options = AllAllowed;
    options.HumanPlays[1] = 1;
    game.Reset(&options);
    PlayingHost host;
    game.SetHost(&host);
    game.PlaceMove(7, 7);
    game.PlaceMove(8, 8);
    game.Hint(); // crosses
    game.Hint(); // noughts
    game.Hint(); // crosses
    game.PlaceMove(0, 0);
    game.SetHost(nullptr);
    for (int i = 0; i < 1234; ++i) {
        game.TickClock();
    }
}
