// The way of the options between the game record, the options dialog and the settings
// file, which the record reaches only through the opener it is given.
#include "game_record.h"
#include "option_transfer.h"
#include "settings_file.h"

#include <memory>

namespace {

// The options the dialog's record describes; the strength is not in the dialog and stays.
GameOptions OptionsOf(const OptionsTransfer& transfer, int winLength, Strength level) {
    const bool noughtsOnly = transfer.BothSides == 0 && transfer.OnlyNoughts != 0;
    const bool both = transfer.BothSides != 0;
    return GameOptions{
        static_cast<std::uint8_t>(noughtsOnly ? 0 : 1),
        static_cast<std::uint8_t>(both || noughtsOnly ? 1 : 0),
        static_cast<std::uint8_t>(transfer.AllowUndo != 0 ? 1 : 0),
        static_cast<std::uint8_t>(transfer.AllowSkip != 0 ? 1 : 0),
        static_cast<std::uint8_t>(transfer.AllowHint != 0 ? 1 : 0),
        static_cast<std::int8_t>(transfer.NoughtsFirst != 0 ? 1 : 0),
        static_cast<std::int8_t>(winLength),
        level,
    };
}

// Opens the settings file for one operation and hands it to use when it can be read;
// NotWritten without an opener or a file, Unreadable for a file that cannot be understood.
template <typename Use> SettingsResult WithSettings(const SettingsOpener& open, Use use) {
    const std::unique_ptr<SettingsFile> settings = open ? open() : nullptr;
    if (settings == nullptr) {
        return SettingsResult::NotWritten;
    }
    if (settings->IsUnreadable()) {
        return SettingsResult::Unreadable;
    }
    return use(*settings);
}

// Writes the options into the settings file.
SettingsResult Store(const SettingsOpener& open, const OptionSource& options) {
    return WithSettings(open, [&options](SettingsFile& settings) {
        settings.TakeOptions(options);
        return settings.WriteSettings() ? SettingsResult::Done : SettingsResult::NotWritten;
    });
}

} // namespace

SettingsResult TkvDat::StoreOptions() const {
    return Store(OpenSettings, *this);
}

SettingsResult TkvDat::ReloadOptions() {
    return WithSettings(OpenSettings, [this](SettingsFile& settings) {
        Reset(&settings);
        return SettingsResult::Done;
    });
}

OptionsResult TkvDat::OptionsFromDialog(const OptionsTransfer& transfer) {
    const int n = ReadWinLengthText(transfer.WinLengthText);
    if (!IsValidWinLength(n)) {
        return OptionsResult::BadWinLength;
    }
    const GameOptions options = OptionsOf(transfer, n, Level);
    SettingsResult stored = SettingsResult::Done;
    if (transfer.SaveOnOk == 1) {
        stored = Store(OpenSettings, options);
        if (stored == SettingsResult::Unreadable) {
            // The whole OK is abandoned: the game in progress and its options stay.
            return OptionsResult::SettingsUnreadable;
        }
    }
    Reset(&options);
    return stored == SettingsResult::NotWritten ? OptionsResult::NotStored : OptionsResult::Applied;
}
