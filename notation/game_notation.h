#pragma once

#include "game_moves.h"

#include <optional>
#include <string>
#include <string_view>

// Game records in the two formats that tournament managers and other programs of five in a
// row write: SGF (GM[4]) and Piskvork's PSQ. Any board from 5 x 5 to 22 x 22 is read;
// anything else is refused with a message for the player, never with a crash.
//
//     notation::ReadResult r = notation::ReadRecordFile("match.sgf");
//     if (!r.Ok) { show(r.Error); }                 // e.g. "Ход 12 (W[hh]): поле занято."
//     std::string psq = notation::WriteRecord(r.Game, notation::Format::Psq);
//
// Both readers give moves that alternate sides from Game.FirstSide: a side that moves twice
// in a row in the file gets a skipped move of the other side between the two.
namespace notation {

enum class Format { Sgf, Psq };

struct ReadResult {
    bool Ok = false;
    std::string
        Error; // for the player, in Russian, UTF-8: what is wrong and where (line or move number)
    GameMoves Game; // the first game of the file when Ok
};

// The largest file ReadRecordFile reads.
constexpr std::size_t MaxRecordFileSize = 4 * 1024 * 1024;

// Reads SGF or PSQ, told apart by the content.
ReadResult ReadRecord(std::string_view bytes);
// Reads a whole file (refuses a missing, unreadable or overlong file with a message).
ReadResult ReadRecordFile(const std::string& path);
// The game in the format, as the file's bytes.
//
// PSQ knows neither set-up stones, nor skipped moves, nor which side is which (its first
// move is crosses'), nor hints: a game that does not fit it (FitsFormat) is written with
// only its placed moves.
std::string WriteRecord(const GameMoves& game, Format format);
// Whether the format holds the whole game: SGF always, PSQ only a game from an empty board
// without skipped moves.
bool FitsFormat(const GameMoves& game, Format format);
// The format of a file name by its extension (.sgf, .psq, either case); nothing for others.
std::optional<Format> FormatForFileName(std::string_view fileName);

} // namespace notation
