#pragma once

#include "game_statistics.h"

#include <string>

// What reading the statistics file found.
enum class StatisticsRead {
    Read,       // the file held statistics, now in use
    Missing,    // there is no file yet: counting starts from nothing
    Unreadable, // a file that could not be read or is not of the format: see KeptAs
};

struct StatisticsLoad {
    StatisticsRead Result = StatisticsRead::Missing;
    // For an unreadable file: the name it was moved to, beside it, so that the player's
    // file is never lost and counting starts again; empty when it could not be moved (it
    // is then left in place, and nothing is saved over it).
    std::string KeptAs;
};

// The statistics file, "brelk.stt" in the current folder unless another path is given.
// Saving replaces it whole (see ReplaceFile), so it is never left half written.
//
//     StatisticsFile file;
//     GameStatistics counts;
//     if (file.Load(counts).Result == StatisticsRead::Unreadable) { ... tell the player }
//     counts.Add(level, side, GameOutcome::Won);
//     if (!file.Save(counts)) { ... tell the player }
class StatisticsFile {
public:
    static constexpr const char* DefaultName = "brelk.stt";
    // How many names an unreadable file is offered to be kept under: NAME.bad, NAME.bad2 ...
    static constexpr int KeepAsideNames = 99;

    explicit StatisticsFile(std::string path = DefaultName);

    // Reads the statistics into counts; they are cleared unless the file held some. An
    // unreadable file is moved to the first of NAME.bad, NAME.bad2 ... NAME.bad99 that does
    // not exist, never over another file.
    StatisticsLoad Load(GameStatistics& counts);
    // Writes the statistics; false when the file could not be written. While an unreadable
    // file that could not be moved aside stands in the way, it is tried again first, and
    // nothing is written as long as it stays.
    bool Save(const GameStatistics& counts);

    const std::string& GetPath() const { return Path; }

private:
    // Moves the file at Path to the first free name beside it: that name, or empty.
    std::string KeepAside() const;

    std::string Path;
    bool Blocked = false; // an unreadable file is still at Path
};
