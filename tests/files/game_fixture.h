#pragma once

#include "game_host.h"
#include "game_record.h"
#include "option_source.h"

#include <array>
#include <cstdint>
#include <vector>

// Five options to reset a game record with.
struct FixedOptions : OptionSource {
    int Humans[2] = {1, 0};
    int Allow[3] = {1, 1, 1};
    int First = 0;
    int Length = 5;

    int GetHumanPlays(int i) const override { return Humans[i]; }
    int GetAllowed(int i) const override { return Allow[i]; }
    int GetFirstSide() const override { return First; }
    int GetWinLength() const override { return Length; }
};

// The application as the rules see it during a game: always playing, no screen.
struct PlayingHost : GameHost {
    int GetGameState() const override { return gsPlaying; }
    void RefreshBoard() override {}
    void AfterMove() override {}
};

// Everything a game record shows, to tell whether an operation changed it.
inline std::vector<std::int64_t> Snapshot(const TkvDat& game) {
    std::vector<std::int64_t> v;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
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

// A game under way: some stones of each side, a running clock, hints taken.
inline void PlaySomeMoves(TkvDat& game) {
    FixedOptions options;
    options.Humans[1] = 1;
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
