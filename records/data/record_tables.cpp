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

    std::string bytes;
    switch (ReadWholeFile(Path, bytes, FileSize)) {
    case FileRead::Read:
        Found = true;
        TakeImage(bytes);
        break;
    case FileRead::Missing:
        Found = WriteTables(); // a new file holds two default tables
        break;
    case FileRead::Failed:
        break; // left alone: it may be the player's to look at
    }
}

void RecordTables::LoadTables() {
    std::string bytes;
    if (Found && ReadWholeFile(Path, bytes, FileSize) == FileRead::Read) {
        TakeImage(bytes);
    }
}

std::string RecordTables::FileImage() const {
    std::string bytes(FileSize, '\0');
    auto* image = reinterpret_cast<unsigned char*>(bytes.data());
    for (int i = 0; i < Places; ++i) {
        EncodeEntry(ByMoves[i], image + i * RecordEntry::FileSize);
        EncodeEntry(ByTime[i], image + (Places + i) * RecordEntry::FileSize);
    }
    return bytes;
}

void RecordTables::TakeImage(const std::string& bytes) {
    std::string image = FileImage();
    const std::size_t covered = std::min(bytes.size(), FileSize);
    image.replace(0, covered, bytes, 0, covered);
    const auto* at = reinterpret_cast<const unsigned char*>(image.data());
    for (int i = 0; i < Places; ++i) {
        ByMoves[i] = DecodeEntry(at + i * RecordEntry::FileSize);
        ByTime[i] = DecodeEntry(at + (Places + i) * RecordEntry::FileSize);
    }
}

bool RecordTables::SaveTables() {
    return Found && WriteTables();
}

bool RecordTables::WriteTables() {
    // What the file holds after the tables stays; a file whose content cannot be read is
    // not written over.
    std::string content;
    const FileRead read = ReadWholeFile(Path, content);
    if (read == FileRead::Failed) {
        return false;
    }
    std::string bytes = FileImage();
    if (content.size() > FileSize) {
        bytes.append(content, FileSize);
    }
    return ReplaceFile(Path, bytes);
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
