#pragma once

#include <cstddef>
#include <cstdint>

// One place of a record table. In the record file an entry takes 73 bytes, packed, with
// little-endian integers; the struct itself is not packed, and EncodeEntry and
// DecodeEntry convert byte by byte. A new entry holds the default values.
struct RecordEntry {
    static constexpr std::size_t FileSize = 73;
    static constexpr std::size_t NameSize = 60; // 59 characters and the terminator

    // The winner's name, code page 1251, zero-terminated; "Неизвестный" by default.
    char Name[NameSize] = "\xCD\xE5\xE8\xE7\xE2\xE5\xF1\xF2\xED\xFB\xE9";
    std::int8_t Symbol = 0;     // 0 none (a place not yet won), 1 crosses, 2 noughts
    std::int32_t Moves = 999;   // the game's move count
    std::int32_t Time = 864000; // the playing time in tenths of a second
    std::int32_t Hints = 0;     // the hints the winning side took
};

// Gives the entry the default values: the name "Неизвестный", no side, 999 moves, a day,
// no hints. Only the name and its terminator are written; later name bytes stay.
void SetDefaultEntry(RecordEntry& entry);

// The 73 file bytes of an entry.
void EncodeEntry(const RecordEntry& entry, unsigned char* bytes);
// An entry from its 73 file bytes. A name without a terminator in its 60 bytes is read as
// its first 59; every other value is taken as it stands.
RecordEntry DecodeEntry(const unsigned char* bytes);
