// The record tables on any file content: every name ends inside its field, the file's
// bytes land where they belong and no further, and saving writes exactly the 730 bytes
// of the tables while what follows them stays.
#include "fuzz_support.h"
#include "record_tables.h"

#include <algorithm>
#include <cstring>

namespace {

std::vector<std::uint8_t> Encode(const RecordTables& tables) {
    std::vector<std::uint8_t> image(RecordTables::FileSize);
    for (int i = 0; i < RecordTables::Places; ++i) {
        EncodeEntry(tables.GetByMoves()[i], &image[i * RecordEntry::FileSize]);
        EncodeEntry(tables.GetByTime()[i],
                    &image[(RecordTables::Places + i) * RecordEntry::FileSize]);
    }
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = FuzzFile("brelk.hst");
    // The descriptor's name field holds 39 characters.
    FUZZ_CHECK(file.size() < sizeof RecordFileDesc{}.FileName);
    WriteFile(file, data, size);
    RecordFileDesc desc{};
    std::strncpy(desc.FileName, file.c_str(), sizeof desc.FileName - 1);
    if (size > 0) {
        desc.FirstTable = data[0];
    }

    RecordTables tables(&desc);
    FUZZ_CHECK(tables.HasFile());
    FUZZ_CHECK(tables.GetFirstTable() == 0 || tables.GetFirstTable() == 1);
    for (int t = 0; t < 2; ++t) {
        for (const RecordEntry& e : tables.GetTable(t)) {
            FUZZ_CHECK(std::memchr(e.Name, 0, sizeof e.Name) != nullptr);
        }
    }

    // The file's bytes over the defaults, the last byte of each name aside.
    std::vector<std::uint8_t> expected;
    {
        RecordFileDesc none{};
        std::strncpy(none.FileName, "/nonexistent-folder/brelk.hst", sizeof none.FileName - 1);
        RecordTables defaults(&none);
        FUZZ_CHECK(!defaults.HasFile());
        expected = Encode(defaults);
    }
    const std::size_t covered = std::min(size, RecordTables::FileSize);
    std::copy(data, data + covered, expected.begin());
    for (std::size_t at = RecordEntry::NameSize - 1; at < expected.size();
         at += RecordEntry::FileSize) {
        expected[at] = 0;
    }
    FUZZ_CHECK(Encode(tables) == expected);

    RecordEntry entry;
    if (size >= 8) {
        std::memcpy(&entry.Moves, data, 4);
        std::memcpy(&entry.Time, data + 4, 4);
    }
    tables.AddResult(entry);
    FUZZ_CHECK(tables.SaveTables());
    const std::vector<std::uint8_t> after = ReadBytes(file);
    FUZZ_CHECK(after.size() == std::max(size, RecordTables::FileSize));
    FUZZ_CHECK(
        std::equal(after.begin(), after.begin() + RecordTables::FileSize, Encode(tables).begin()));
    FUZZ_CHECK(size <= RecordTables::FileSize ||
               std::equal(after.begin() + RecordTables::FileSize, after.end(),
                          data + RecordTables::FileSize));
    return 0;
}
