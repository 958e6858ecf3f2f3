#pragma once

#include "record_entry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Which record file to use and which table to show first.
struct RecordFileDesc {
    char FileName[40]{};         // zero-terminated
    std::uint8_t FirstTable = 0; // 0 by moves, 1 by time
};

// "brelk.hst" in the current directory, the table by moves first.
RecordFileDesc DefaultRecordFile();

// The two record tables, five places each, and the record file that keeps them: the data
// side of the record-table dialog, which owns one for each use. The constructor loads the
// file, or creates it with two default tables when there is none. Without a file (one
// that can be neither read nor created) the tables work in memory and nothing is saved.
// A file that can be read but not written is loaded; only saving it fails.
//
// The file holds the table by moves, then the table by time, places 1 to 5, 73 bytes an
// entry: 730 bytes, no header. Bytes after them are never read and are kept as they are.
// Saving replaces the file whole (see ReplaceFile), so it is never left half written.
class RecordTables {
public:
    static constexpr int Places = 5;
    static constexpr std::size_t FileSize = 2 * Places * RecordEntry::FileSize;
    using Table = std::array<RecordEntry, Places>;

    // desc null means DefaultRecordFile().
    explicit RecordTables(const RecordFileDesc* desc = nullptr);
    ~RecordTables() = default;

    RecordTables(const RecordTables&) = delete;
    RecordTables& operator=(const RecordTables&) = delete;

    // Reads both tables from the start of the file. A short file overwrites only the bytes
    // it has; the rest keeps what the tables held. Without a file, nothing.
    void LoadTables();
    // Writes both tables, 730 bytes, at the start of the file, the file's later bytes kept.
    // False without a file or when the write fails; the file is then as it was.
    bool SaveTables();
    // Enters a result into each table ahead of the first stored entry whose key (moves,
    // or time) is not less than its own; the last place falls out.
    void AddResult(RecordEntry entry);
    // Gives the tables named by the bits of which (1 by moves, 2 by time) default entries.
    // Nothing is saved.
    void ClearTables(int which);

    const Table& GetByMoves() const { return ByMoves; }
    const Table& GetByTime() const { return ByTime; }
    // 0 the table by moves, any other value the table by time.
    const Table& GetTable(int which) const { return which == 0 ? ByMoves : ByTime; }
    // The table the descriptor asks to show first, 0 or 1.
    int GetFirstTable() const { return FirstTable; }
    // The file was found and read, or created.
    bool HasFile() const { return Found; }

private:
    // The tables over the first 730 bytes of the file, the rest kept.
    bool WriteTables();
    // The 730 bytes of both tables, as the file holds them.
    std::string FileImage() const;
    // The file's first bytes over the tables (a short file covers only what it has).
    void TakeImage(const std::string& bytes);

    Table ByMoves{};
    Table ByTime{};
    std::string Path;
    bool Found = false;
    int FirstTable = 0;
};
