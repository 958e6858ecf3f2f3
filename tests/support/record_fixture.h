#pragma once

#include "record_entry.h"
#include "texts_cp1251.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

// Record entries for tests (the programs that include this link the record tables).

// An entry with the given values; the name (code page 1251) is cut to 59 bytes, and its
// field holds zero bytes after it.
inline RecordEntry Entry(std::string_view name, int symbol, std::int32_t moves, std::int32_t time,
                         std::int32_t hints = 0) {
    RecordEntry e;
    std::memset(e.Name, 0, sizeof e.Name);
    std::memcpy(e.Name, name.data(), std::min(name.size(), sizeof e.Name - 1));
    e.Symbol = static_cast<std::int8_t>(symbol);
    e.Moves = moves;
    e.Time = time;
    e.Hints = hints;
    return e;
}

// The entry holds the default values of a place not yet won.
inline bool IsDefault(const RecordEntry& e) {
    return std::strcmp(e.Name, UnknownPlayerName) == 0 && e.Symbol == 0 && e.Moves == 999 &&
           e.Time == 864000 && e.Hints == 0;
}
