#pragma once

#include "strength.h"

#include <cstdint>

// The option queries of a settings object, from which the game record takes its options
// when it is reset with one. The game record answers them too, so a settings file can
// take the options from it.
class OptionSource {
public:
    virtual ~OptionSource() = default;

    virtual int GetHumanPlays(int index) const = 0; // 0 crosses, 1 noughts
    virtual int GetAllowed(int index) const = 0;    // 0 undo, 1 skip, 2 hints
    virtual int GetFirstSide() const = 0;           // 0 crosses first, 1 noughts first
    virtual int GetWinLength() const = 0;           // 5 to 16
    // The computer's strength; a source that does not keep it answers strength 1.
    virtual Strength GetLevel() const { return Strength(); }
};

// A plain set of the options that answers the queries.
//
//     GameOptions o = GameRecordDefaults;
//     o.WinLength = 7;
//     game.Reset(&o);
struct GameOptions final : OptionSource {
    std::uint8_t HumanPlays[2]{}; // 1 when a person plays the side
    std::uint8_t Allowed[3]{};    // undo, skip, hints
    std::int8_t FirstSide = 0;
    std::int8_t WinLength = 5;
    Strength Level;

    constexpr GameOptions(std::uint8_t crossesPerson, std::uint8_t noughtsPerson, std::uint8_t undo,
                          std::uint8_t skip, std::uint8_t hints, std::int8_t firstSide,
                          std::int8_t winLength, Strength level = Strength())
        : HumanPlays{crossesPerson, noughtsPerson}, Allowed{undo, skip, hints},
          FirstSide(firstSide), WinLength(winLength), Level(level) {}

    int GetHumanPlays(int index) const override {
        return (index == 0 || index == 1) ? HumanPlays[index] : 0;
    }
    int GetAllowed(int index) const override {
        return (index >= 0 && index <= 2) ? Allowed[index] : 0;
    }
    int GetFirstSide() const override { return FirstSide; }
    int GetWinLength() const override { return WinLength; }
    Strength GetLevel() const override { return Level; }
};

// The three sets of defaults differ on purpose. All have a person on crosses against the
// computer, crosses first, five in a row, undo allowed and no hints; only skipping differs.
// The game record's own, for a record made without settings (the brain, tests): skipping
// allowed.
inline const GameOptions GameRecordDefaults{1, 0, 1, 1, 0, 0, 5};
// The settings file's, written into a new file and kept after an unreadable one: skipping
// forbidden.
inline const GameOptions SettingsFileDefaults{1, 0, 1, 0, 0, 0, 5};
// The options dialog's "По умолчанию", which shows the settings file's defaults.
inline const GameOptions& DialogDefaults = SettingsFileDefaults;
