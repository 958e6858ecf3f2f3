#pragma once

#include "game_notation.h"

#include <string>
#include <string_view>
#include <vector>

// The two formats' readers and writers behind game_notation.h. A reader is given text
// already checked to hold no binary bytes.
namespace notation {

ReadResult ReadSgf(std::string_view text);
// Every game tree of the text (ReadRecords).
std::vector<ReadResult> ReadSgfCollection(std::string_view text);
std::string WriteSgf(const GameMoves& game);

ReadResult ReadPsq(std::string_view text);
std::string WritePsq(const GameMoves& game);

// A refusal with its message.
inline ReadResult Refused(std::string error) {
    ReadResult r;
    r.Error = std::move(error);
    return r;
}

// The smallest and the largest board a record may have.
constexpr int MinRecordSize = 5;
constexpr int MaxRecordSize = 22;

// Parses a whole decimal number without sign, up to a bound; false for anything else.
bool ParseNumber(std::string_view text, std::int64_t bound, std::int64_t& value);

// The text with the ASCII capitals made small, whatever the locale.
std::string AsciiLower(std::string_view text);

} // namespace notation
