/*
 * Carries game options between the record, the options dialog and the settings file. Each file
 * operation builds its own TkvIni, whose constructor reads the file, and stops before changing
 * anything if that text is unreadable. The dialog path sets the members first, because
 * StoreOptions writes what the record holds.
 */
#include "game_record.h"
#include "option_transfer.h"
#include "tkv_ini.h"

// The members of the game record that reach the settings file. They live beside TkvIni
// so that the engine does not depend on the settings library.

SettingsResult TkvDat::StoreOptions() const {
    TkvIni settings;
    if (settings.IsUnreadable()) {
        return SettingsResult::Unreadable;
    }
    // Replaces the options just read but keeps the file's section name, so the rewrite preserves
    // it.
    settings.TakeOptions(this);
    return settings.WriteSettings() ? SettingsResult::Done : SettingsResult::NotWritten;
}

SettingsResult TkvDat::ReloadOptions() {
    TkvIni settings;
    if (settings.IsUnreadable()) {
        return SettingsResult::Unreadable;
    }
    // settings dies on return, so Reset must not keep this pointer.
    Reset(&settings);
    return SettingsResult::Done;
}

OptionsResult TkvDat::OptionsFromDialog(const OptionsTransfer& transfer) {
    const int n = ReadWinLengthText(transfer.WinLengthText);
    if (!IsValidWinLength(n)) {
        return OptionsResult::BadWinLength;
    }
    const std::uint8_t oldHumanPlays[2] = {HumanPlays[0], HumanPlays[1]};
    const std::uint8_t oldAllowed[3] = {Allowed[0], Allowed[1], Allowed[2]};
    const std::int8_t oldFirstSide = FirstSide;
    const std::int8_t oldWinLength = WinLength;

    // One side is always a person's: OnlyNoughts gives {0, 1}, and {0, 0}, which the settings
    // reader rejects, cannot arise.
    if (transfer.BothSides != 0) {
        HumanPlays[0] = HumanPlays[1] = 1;
    } else if (transfer.OnlyNoughts != 0) {
        HumanPlays[0] = 0;
        HumanPlays[1] = 1;
    } else {
        HumanPlays[0] = 1;
        HumanPlays[1] = 0;
    }
    FirstSide = transfer.NoughtsFirst != 0 ? 1 : 0;
    Allowed[0] = transfer.AllowUndo != 0 ? 1 : 0;
    Allowed[1] = transfer.AllowSkip != 0 ? 1 : 0;
    Allowed[2] = transfer.AllowHint != 0 ? 1 : 0;
    WinLength = static_cast<std::int8_t>(n);

    SettingsResult stored = SettingsResult::Done;
    if (transfer.SaveOnOk == 1) {
        stored = StoreOptions();
        if (stored == SettingsResult::Unreadable) {
            // The whole OK is abandoned: the game in progress and its options stay.
            HumanPlays[0] = oldHumanPlays[0];
            HumanPlays[1] = oldHumanPlays[1];
            for (int i = 0; i < 3; ++i) {
                Allowed[i] = oldAllowed[i];
            }
            FirstSide = oldFirstSide;
            WinLength = oldWinLength;
            return OptionsResult::SettingsUnreadable;
        }
    }
    // Also reached after NotWritten: a failed write is not rolled back, only reported.
    Reset();
    return stored == SettingsResult::NotWritten ? OptionsResult::NotStored : OptionsResult::Applied;
}
