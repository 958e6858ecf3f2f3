#pragma once

#include "game_host.h"
#include "game_record.h"

#include <string>
#include <vector>

// A stand-in for the application: answers a settable game state and records every
// call-out of the game record ("refresh", "after", "sound N") in order.
class RecordingHost : public GameHost {
public:
    explicit RecordingHost(TkvDat& game, int state = gsPlaying) : State(state) {
        game.SetHost(this);
        game.SetSoundPlayer(
            [this](int event) { Calls.push_back("sound " + std::to_string(event)); });
    }

    int GetGameState() const override { return State; }
    void RefreshBoard() override { Calls.push_back("refresh"); }
    void AfterMove() override { Calls.push_back("after"); }

    int State;
    std::vector<std::string> Calls;
};
