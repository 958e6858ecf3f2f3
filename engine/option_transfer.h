#pragma once

#include <cstddef>
#include <cstdint>

// The plain records through which the game record exchanges data with the options dialog
// and the winner dialog, and the results of the operations that move the options between
// the game record, the dialog and the settings file.

// The options dialog's record: one field per control, in the dialog's control order.
// Radio buttons and check boxes hold 1 when checked, 0 when not.
struct OptionsTransfer {
    std::uint16_t OnlyCrosses = 0;  // radio 11: a person plays crosses only
    std::uint16_t OnlyNoughts = 0;  // radio 12: a person plays noughts only
    std::uint16_t BothSides = 0;    // radio 13: people play both sides
    std::uint16_t CrossesFirst = 0; // radio 21
    std::uint16_t NoughtsFirst = 0; // radio 22
    std::uint16_t AllowUndo = 0;    // check box 31
    std::uint16_t AllowSkip = 0;    // check box 32
    std::uint16_t AllowHint = 0;    // check box 33
    std::uint16_t SaveOnOk = 0;     // check box 41: also write the options to the settings file
    char WinLengthText[3]{};        // edit 1501: decimal text, zero-terminated (two characters)
};

// The winner dialog's record: five zero-terminated code page 1251 texts, back to back
// (108 bytes), in the order of the edit fields 1501 to 1505.
struct Scoreline {
    static constexpr std::size_t NameSize = 60;
    static constexpr std::size_t FieldSize = 12;

    char Name[NameSize]{};   // the player's name, at most 59 characters
    char Side[FieldSize]{};  // "\"КРЕСТИКИ\"" or "\"НОЛИКИ\""
    char Moves[FieldSize]{}; // the move count
    char Time[FieldSize]{};  // seconds with one decimal: "123.4"
    char Hints[FieldSize]{}; // the hints the winning side took
};
static_assert(sizeof(Scoreline) == 108);
static_assert(offsetof(Scoreline, Hints) == 96);

// What became of a store into, or a reload from, the settings file.
enum class SettingsResult : int {
    Done = 0,       // stored, or reloaded
    Unreadable = 1, // the file cannot be understood; file, options and game are unchanged
    NotWritten = 2, // the file could not be created or written; nothing was stored
};

// What became of the options the dialog left.
enum class OptionsResult : int {
    Applied = 0,      // taken (and stored when asked); a new game has begun
    BadWinLength = 1, // the winning length is not 5 to 16; nothing has changed
    // The save box was ticked but the settings file cannot be understood: nothing has
    // changed, neither the options nor the game nor the file.
    SettingsUnreadable = 2,
    // The save box was ticked and the options were taken and a new game has begun, but
    // the settings file could not be created or written.
    NotStored = 3,
};

class OptionSource;

// The dialog's record for a set of options; the save box is left clear.
void FillOptionsTransfer(const OptionSource& options, OptionsTransfer& transfer);

// The winning length typed in the dialog, read as a decimal number: leading white space,
// one optional sign, then digits up to the first non-digit; no digits give 0. Reads at
// most the three bytes of the field, so a missing terminator is harmless. A number too
// large for an int reads as INT_MAX (or INT_MIN), which no check accepts.
int ReadWinLengthText(const char (&text)[3]);
