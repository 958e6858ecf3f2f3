#pragma once

#include "strength.h"

#include <optional>

// The rule that enables each command of the menu, the accelerators and the panel buttons:
// a pure function of the raw game state, the scale factor and the game's options, so that
// it reads the same wherever it is asked and can be checked without a window.

// What the rule looks at.
struct CommandContext {
    int State = 0;                // the raw game state (gsDemo ... gsTransition)
    int Scale = 0;                // the scale factor
    int AutoScale = 0;            // the largest factor whose main window fits the desktop
    bool CanUndo = false;         // the game record's CanUndo
    bool SkipAllowed = false;     // skipping a move allowed by the options
    bool HintAllowed = false;     // hints allowed by the options
    bool HasMoves = false;        // the game record's move list holds a move (or a skip)
    bool LastGameKept = false;    // a game played before is kept for its review
    bool RecordsReadable = false; // a reader of game-record files is at hand
};

// Whether the command with this id is enabled; false for an id that is no command.
bool IsCommandEnabled(int id, const CommandContext& context);

// Whether the command's menu item follows the rule; the others are always enabled.
bool HasEnabler(int id);

// The strength a command of the strength submenu chooses; none for any other command.
std::optional<Strength> StrengthOfCommand(int id);
// The command of the strength submenu that chooses the strength.
int CommandOfStrength(Strength strength);
