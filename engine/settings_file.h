#pragma once

#include "option_source.h"

#include <functional>
#include <memory>

// The settings file as the game record sees it: what it read (the option queries),
// whether it could be understood, and storing options into it. The application injects
// an opener that makes one for each operation, the way it injects its GameHost:
//
//     game.SetSettingsOpener([] { return std::make_unique<TkvIni>(); });
//     game.StoreOptions();
class SettingsFile : public OptionSource {
public:
    // The file could not be understood when it was read.
    virtual bool IsUnreadable() const = 0;
    // The options to write (a section name or other content of the file stays).
    virtual void TakeOptions(const OptionSource& options) = 0;
    // Writes the options; false when nothing could be written.
    virtual bool WriteSettings() = 0;
};

// Opens the settings file for one operation; null when there is none to open.
using SettingsOpener = std::function<std::unique_ptr<SettingsFile>()>;
