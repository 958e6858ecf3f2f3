#pragma once

#include "texts_cp1251.h"

#include <string>

// The settings file's text as the game writes it (code page 1251), and the options of a
// settings object or game record as a short text for comparing.

// The pairs the writer makes, after the bracketed section name; the strength only when it
// is not 1.
inline std::string SettingsPairs(int plr1, int plr2, int patt = 5, int turn = 0, int undo = 1,
                                 int miss = 0, int hint = 0, int level = 1) {
    std::string text = " PLR1=" + std::to_string(plr1) + " PLR2=" + std::to_string(plr2) +
                       " PATT=" + std::to_string(patt) + " TURN=" + std::to_string(turn) +
                       " UNDO=" + std::to_string(undo) + " MISS=" + std::to_string(miss) +
                       " HINT=" + std::to_string(hint) + " ";
    if (level != 1) {
        text += "LEVL=" + std::to_string(level) + " ";
    }
    return text;
}

// The whole text under the game's own section name.
inline std::string SettingsLine(int plr1, int plr2, int patt = 5, int turn = 0, int undo = 1,
                                int miss = 0, int hint = 0, int level = 1) {
    return std::string("[") + DefaultSectionName + "]" +
           SettingsPairs(plr1, plr2, patt, turn, undo, miss, hint, level);
}

// What a new settings file holds, byte for byte: the built-in options.
inline const std::string BuiltInSettingsText = SettingsLine(1, 0);

// The options as one text: who plays (crosses, noughts), the first side, the winning
// length, what is allowed (undo, skip, hints); "10 0 5 100" for the built-in options.
template <typename Source> std::string OptionsText(const Source& s) {
    return std::to_string(s.GetHumanPlays(0)) + std::to_string(s.GetHumanPlays(1)) + " " +
           std::to_string(s.GetFirstSide()) + " " + std::to_string(s.GetWinLength()) + " " +
           std::to_string(s.GetAllowed(0)) + std::to_string(s.GetAllowed(1)) +
           std::to_string(s.GetAllowed(2));
}

inline const std::string BuiltInOptionsText = "10 0 5 100";
