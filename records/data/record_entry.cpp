/*
 * Converts a record entry to and from its file bytes field by field at shared offsets, so struct
 * padding and the machine's byte order never reach the file.
 */
#include "record_entry.h"

#include "texts_cp1251.h"

#include <cstring>

namespace {

// Each offset adds the previous field's width: 60 + 1 = 61, then steps of 4, ending at 69 + 4 =
// 73.
constexpr std::size_t SymbolAt = 60;
constexpr std::size_t MovesAt = 61;
constexpr std::size_t TimeAt = 65;
constexpr std::size_t HintsAt = 69;

void PutLe32(unsigned char* bytes, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first: 999 is 0x3E7, stored as E7 03 00 00.
        bytes[i] = static_cast<unsigned char>(v >> (8 * i));
    }
}

std::int32_t GetLe32(const unsigned char* bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        // Widened before shifting, since a byte of 0x80 or more shifted by 24 would not fit a
        // signed int.
        v |= std::uint32_t{bytes[i]} << (8 * i);
    }
    return static_cast<std::int32_t>(v);
}

} // namespace

void SetDefaultEntry(RecordEntry& entry) {
    std::memcpy(entry.Name, UnknownPlayerName, sizeof UnknownPlayerName);
    entry.Symbol = 0;
    entry.Moves = 999;
    entry.Time = 864000;
    entry.Hints = 0;
}

void EncodeEntry(const RecordEntry& entry, unsigned char* bytes) {
    // Copies all 60 bytes, including any left after the terminator.
    std::memcpy(bytes, entry.Name, RecordEntry::NameSize);
    bytes[SymbolAt] = static_cast<unsigned char>(entry.Symbol);
    PutLe32(bytes + MovesAt, entry.Moves);
    PutLe32(bytes + TimeAt, entry.Time);
    PutLe32(bytes + HintsAt, entry.Hints);
}

RecordEntry DecodeEntry(const unsigned char* bytes) {
    RecordEntry entry;
    std::memcpy(entry.Name, bytes, RecordEntry::NameSize);
    entry.Name[RecordEntry::NameSize - 1] = '\0';
    entry.Symbol = static_cast<std::int8_t>(bytes[SymbolAt]);
    entry.Moves = GetLe32(bytes + MovesAt);
    entry.Time = GetLe32(bytes + TimeAt);
    entry.Hints = GetLe32(bytes + HintsAt);
    return entry;
}
