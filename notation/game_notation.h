#pragma once

#include "game_moves.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
//
// A tournament manager writes a whole match into one SGF file, game after game;
// ReadRecords gives every one of them:
//
//     for (const notation::ReadResult& g : notation::ReadRecordsFile("match.sgf")) {
//         if (g.Ok && g.Result != notation::Outcome::Unstated) { learn(g.Game, g.Result); }
//     }
namespace notation {

enum class Format { Sgf, Psq };

// How the game ended as the record says it (SGF's RE: "B+..." or "W+..." a win of that
// colour, "0" or "Draw" a draw), not as its moves show it. PSQ never says.
enum class Outcome { Unstated, CrossesWon, NoughtsWon, Drawn };

struct ReadResult {
    bool Ok = false;
    std::string
        Error; // for the player, in Russian, UTF-8: what is wrong and where (line or move number)
    GameMoves Game;                     // the game when Ok (ReadRecord's: the file's first)
    Outcome Result = Outcome::Unstated; // when Ok, the result the record states
};

// The largest file ReadRecordFile reads.
constexpr std::size_t MaxRecordFileSize = 4 * 1024 * 1024;
// The largest file ReadRecordsFile reads: a collection of many thousand games.
constexpr std::size_t MaxCollectionFileSize = 64 * 1024 * 1024;

// Reads SGF or PSQ, told apart by the content.
ReadResult ReadRecord(std::string_view bytes);
// Reads a whole file (refuses a missing, unreadable or overlong file with a message).
ReadResult ReadRecordFile(const std::string& path);

// Every game of a collection, in the file's order, each read and refused by itself as
// ReadRecord reads a file of one game; the first is what ReadRecord gives. A game refused
// for what it holds (another game, a bad size, a move on a taken square) is one refused
// entry, and reading goes on after its closing ")". A game whose SGF breaks (a stray
// character, a move after its variations) has no end to be found: reading goes on at the next line
// that begins with "(", so that the games a manager writes one to a line or more are lost
// one at a time, and text that is no game between two games is a refused entry too. A file
// that is no record at all (binary bytes anywhere, nothing in it, neither format) is one
// refused entry; a PSQ file holds one game.
std::vector<ReadResult> ReadRecords(std::string_view bytes);
// ReadRecords of a whole file; a missing, unreadable or overlong file is one refused entry.
std::vector<ReadResult> ReadRecordsFile(const std::string& path);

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
