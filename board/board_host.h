#pragma once

// What the board window needs of the application: the effective game state, the
// command-enabling rule and the commands behind the panel buttons.
class BoardHost {
public:
    virtual ~BoardHost() = default;

    virtual int GetGameState() const = 0;
    virtual bool IsCommandEnabled(int id) const = 0;

    virtual void CmStart() = 0;
    virtual void CmEndGame() = 0;
    virtual void CmPause() = 0;
    virtual void CmUndo() = 0;
    virtual void CmSkip() = 0;
    virtual void CmHint() = 0;
    virtual void CmHelpContents() = 0;
    virtual void CmExit() = 0;
};
