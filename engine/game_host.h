#pragma once

// The game states of the application and the narrow interface through which the game
// record calls back into the application. The engine knows nothing of windows; the
// application object implements GameHost, tests give a recording host.

enum GameState : int {
    gsDemo = 0,       // the computer plays both sides by itself
    gsPlaying = 1,    // a game is in progress
    gsPaused = 2,     // the game in progress is paused (or behind an application dialog)
    gsStopped = 3,    // no game runs; the last position stays on the board
    gsTransition = 4, // start-up, and the winding-up of a decided game
};

class GameHost {
public:
    virtual ~GameHost() = default;

    // The effective game state.
    virtual int GetGameState() const = 0;
    // Brings the board on screen up to date after a placement, undo or skip.
    virtual void RefreshBoard() = 0;
    // Called after every placement, right after RefreshBoard; winds up a decided game.
    virtual void AfterMove() = 0;
};
