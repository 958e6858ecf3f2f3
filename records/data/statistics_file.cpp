#include "statistics_file.h"

#include "file_update.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Moves from to to unless to exists; false when it exists or the move fails. A file
// system without an exclusive rename gets a link and an unlink, which also refuse an
// existing name.
bool MoveIfFree(const std::string& from, const std::string& to, bool& taken) {
    taken = false;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno == EINVAL || errno == ENOSYS) {
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            return true;
        }
    }
    taken = errno == EEXIST;
    return false;
}

} // namespace

StatisticsFile::StatisticsFile(std::string path) : Path(std::move(path)) {}

StatisticsLoad StatisticsFile::Load(GameStatistics& counts) {
    counts.Clear();
    Blocked = false;
    std::string bytes;
    // One byte past the longest file tells a longer one.
    const FileRead read = ReadWholeFile(Path, bytes, GameStatistics::MaxFileSize + 1);
    if (read == FileRead::Missing) {
        return {StatisticsRead::Missing, {}};
    }
    if (read == FileRead::Read) {
        if (const std::optional<GameStatistics> stored = GameStatistics::Decode(bytes)) {
            counts = *stored;
            return {StatisticsRead::Read, {}};
        }
    }
    StatisticsLoad load{StatisticsRead::Unreadable, KeepAside()};
    Blocked = load.KeptAs.empty();
    return load;
}

bool StatisticsFile::Save(const GameStatistics& counts) {
    if (Blocked) {
        std::string bytes;
        const FileRead read = ReadWholeFile(Path, bytes, 0);
        Blocked = read != FileRead::Missing && KeepAside().empty();
        if (Blocked) {
            return false;
        }
    }
    return ReplaceFile(Path, counts.Encode());
}

std::string StatisticsFile::KeepAside() const {
    for (int n = 1; n <= KeepAsideNames; ++n) {
        const std::string name = Path + ".bad" + (n == 1 ? std::string() : std::to_string(n));
        bool taken = false;
        if (MoveIfFree(Path, name, taken)) {
            return name;
        }
        if (!taken) {
            break; // the move itself fails (no right to the folder ...): no name will do
        }
    }
    return {};
}
