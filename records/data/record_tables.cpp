#include "record_tables.h"

#include "file_update.h"

#include <algorithm>
#include <cstring>

namespace {

// Puts entry into place i of the table, moving the later places one down.
void InsertAt(RecordTables::Table& table, std::size_t i, const RecordEntry& entry) {
    std::copy_backward(table.begin() + static_cast<std::ptrdiff_t>(i), table.end() - 1,
                       table.end());
    table[i] = entry;
}

} // namespace

RecordFileDesc DefaultRecordFile() {
    RecordFileDesc desc;
    std::memcpy(desc.FileName, "brelk.hst", sizeof "brelk.hst");
    desc.FirstTable = 0;
    return desc;
}

RecordTables::RecordTables(const RecordFileDesc* desc) {
    const RecordFileDesc chosen = desc != nullptr ? *desc : DefaultRecordFile();
    // The name field may lack its terminator; it is never read past its end.
    Path.assign(chosen.FileName, strnlen(chosen.FileName, sizeof chosen.FileName));
    FirstTable = chosen.FirstTable != 0 ? 1 : 0;
    ClearTables(3);

    switch (OpenForUpdate(File, Path)) {
    case FileOpening::Opened:
        LoadTables();
        break;
    case FileOpening::Created:
        SaveTables();
        break;
    case FileOpening::Unavailable:
        break;
    }
}

RecordTables::~RecordTables() {
    if (File.is_open()) {
        File.close();
    }
}

void RecordTables::LoadTables() {
    if (!File.is_open()) {
        return;
    }
    unsigned char image[FileSize];
    for (int i = 0; i < Places; ++i) {
        EncodeEntry(ByMoves[i], image + i * RecordEntry::FileSize);
        EncodeEntry(ByTime[i], image + (Places + i) * RecordEntry::FileSize);
    }
    File.clear();
    File.seekg(0);
    File.read(reinterpret_cast<char*>(image), FileSize);
    File.clear();
    for (int i = 0; i < Places; ++i) {
        ByMoves[i] = DecodeEntry(image + i * RecordEntry::FileSize);
        ByTime[i] = DecodeEntry(image + (Places + i) * RecordEntry::FileSize);
    }
}

bool RecordTables::SaveTables() {
    if (!File.is_open()) {
        return false;
    }
    unsigned char image[FileSize];
    for (int i = 0; i < Places; ++i) {
        EncodeEntry(ByMoves[i], image + i * RecordEntry::FileSize);
        EncodeEntry(ByTime[i], image + (Places + i) * RecordEntry::FileSize);
    }
    File.clear();
    File.seekp(0);
    File.write(reinterpret_cast<const char*>(image), FileSize);
    File.flush();
    const bool ok = static_cast<bool>(File);
    File.clear();
    return ok;
}

void RecordTables::AddResult(RecordEntry entry) {
    for (std::size_t i = 0; i < ByMoves.size(); ++i) {
        if (ByMoves[i].Moves >= entry.Moves) {
            InsertAt(ByMoves, i, entry);
            break;
        }
    }
    for (std::size_t i = 0; i < ByTime.size(); ++i) {
        if (ByTime[i].Time >= entry.Time) {
            InsertAt(ByTime, i, entry);
            break;
        }
    }
}

void RecordTables::ClearTables(int which) {
    if ((which & 1) != 0) {
        for (RecordEntry& entry : ByMoves) {
            SetDefaultEntry(entry);
        }
    }
    if ((which & 2) != 0) {
        for (RecordEntry& entry : ByTime) {
            SetDefaultEntry(entry);
        }
    }
}
