#pragma once

// The four option queries of a settings object, from which the game record takes its
// five options when it is reset with one.
class OptionSource {
public:
    virtual ~OptionSource() = default;

    virtual int GetHumanPlays(int index) const = 0; // 0 crosses, 1 noughts
    virtual int GetAllowed(int index) const = 0;    // 0 undo, 1 skip, 2 hints
    virtual int GetFirstSide() const = 0;           // 0 crosses first, 1 noughts first
    virtual int GetWinLength() const = 0;           // 5 to 16
};
