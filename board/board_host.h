#pragma once

// What the board window needs of the application: the effective game state, the
// command-enabling rule, the computer's turn, the demonstration's move and the commands
// behind the panel buttons.
class BoardHost {
public:
    virtual ~BoardHost() = default;

    virtual int GetGameState() const = 0;
    virtual bool IsCommandEnabled(int id) const = 0;
    // The computer's turn, asked on every tick of a game being played: it moves, starts
    // thinking or waits for its answer unless a person plays the side to move.
    virtual void ComputerTurn() = 0;
    // The demonstration's move, asked on every sixth tick of the demonstration: it asks
    // for the move of the side to move unless an answer is still out.
    virtual void DemonstrationTurn() = 0;

    virtual void CmStart() = 0;
    virtual void CmEndGame() = 0;
    virtual void CmPause() = 0;
    virtual void CmUndo() = 0;
    virtual void CmSkip() = 0;
    virtual void CmHint() = 0;
    virtual void CmHelpContents() = 0;
    virtual void CmExit() = 0;
};
