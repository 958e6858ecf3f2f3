/*
 * Takes the bytes of a game record to the reader of its format, and a game back to text. Classify
 * strips a byte-order mark, refuses binary or unrecognised content and picks the format;
 * ReadRecord and ReadRecords then dispatch on its answer, and their file versions first load the
 * bytes through ReadFile. A refusal travels as an ordinary ReadResult, so a bad file is reported
 * in the same way as a bad move.
 */
#include "game_notation.h"

#include "file_update.h"
#include "formats.h"

#include <algorithm>

namespace notation {

// An empty text, a sign, a space or any other non-digit gives false; leading zeros are accepted.
// With a bound of 1000, "1000" passes and "1001" fails at its last digit. After a false the value
// may hold a partial number and must not be used.
bool ParseNumber(std::string_view text, std::int64_t bound, std::int64_t& value) {
    if (text.empty()) {
        return false;
    }
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        // The value is at most the bound before this step, so the product cannot overflow while
        // ten times the bound plus 9 fits in 64 bits.
        value = value * 10 + (c - '0');
        if (value > bound) {
            return false;
        }
    }
    return true;
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// A byte that no text record holds: a control character other than a tab or a line break.
bool IsBinary(unsigned char c) {
    // Bytes from 0x80 up pass, so text in UTF-8 or a one-byte code page is not taken for binary.
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F;
}

// The record's format and its text from the first byte (without a byte-order mark), or the
// refusal of a file that is no record.
struct RecordText {
    // Empty exactly when Refusal holds the answer; Text is a view into the caller's bytes, which
    // must outlive it.
    std::optional<Format> Kind;
    std::string_view Text;
    ReadResult Refusal;
};

RecordText Classify(std::string_view bytes) {
    RecordText r;
    if (bytes.starts_with(Bom)) {
        bytes.remove_prefix(Bom.size());
    }
    const auto binary = std::find_if(
        bytes.begin(), bytes.end(), [](char c) { return IsBinary(static_cast<unsigned char>(c)); });
    if (binary != bytes.end()) {
        const auto line = 1 + std::count(bytes.begin(), binary, '\n');
        r.Refusal = Refused("Файл не текстовый: на строке " + std::to_string(line) +
                            " двоичные данные. Это не запись партии.");
        return r;
    }
    const std::size_t start = bytes.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) {
        r.Refusal = Refused("Файл пуст: в нём нет записи партии.");
        return r;
    }
    const std::string_view text = bytes.substr(start);
    if (text.front() == '(') {
        // From the first byte, so that the messages count the lines of the file.
        r.Kind = Format::Sgf;
        r.Text = bytes;
    } else if (text.starts_with("Piskvorky")) {
        r.Kind = Format::Psq;
        // The PSQ reader expects its header on the very first line, so leading blank space is
        // dropped and its line numbers count from the header.
        r.Text = text;
    } else {
        r.Refusal =
            Refused("Файл не похож на запись партии: ни SGF («(;»), ни PSQ («Piskvorky ...»).");
    }
    return r;
}

// The file's bytes, or its refusal.
std::optional<ReadResult> ReadFile(const std::string& path, std::size_t limit, std::string& bytes) {
    // One byte past the limit is asked for, so that a file of exactly the limit is told from a
    // longer one.
    switch (ReadWholeFile(path, bytes, limit + 1)) {
    case FileRead::Missing:
        return Refused("Файла нет.");
    case FileRead::Failed:
        return Refused("Файл не удалось прочесть.");
    case FileRead::Read:
        break;
    }
    if (bytes.size() > limit) {
        return Refused("Файл слишком велик для записи партии (больше " +
                       std::to_string(limit / (1024 * 1024)) + " МБ).");
    }
    return std::nullopt;
}

} // namespace

ReadResult ReadRecord(std::string_view bytes) {
    RecordText r = Classify(bytes);
    if (!r.Kind) {
        return std::move(r.Refusal);
    }
    return *r.Kind == Format::Sgf ? ReadSgf(r.Text) : ReadPsq(r.Text);
}

ReadResult ReadRecordFile(const std::string& path) {
    std::string bytes;
    if (std::optional<ReadResult> refusal = ReadFile(path, MaxRecordFileSize, bytes)) {
        return std::move(*refusal);
    }
    return ReadRecord(bytes);
}

std::vector<ReadResult> ReadRecords(std::string_view bytes) {
    RecordText r = Classify(bytes);
    std::vector<ReadResult> games;
    if (!r.Kind) {
        games.push_back(std::move(r.Refusal));
    } else if (*r.Kind == Format::Sgf) {
        games = ReadSgfCollection(r.Text);
    } else {
        games.push_back(ReadPsq(r.Text));
    }
    return games;
}

std::vector<ReadResult> ReadRecordsFile(const std::string& path) {
    std::string bytes;
    if (std::optional<ReadResult> refusal = ReadFile(path, MaxCollectionFileSize, bytes)) {
        std::vector<ReadResult> games;
        games.push_back(std::move(*refusal));
        return games;
    }
    return ReadRecords(bytes);
}

std::string WriteRecord(const GameMoves& game, Format format) {
    return format == Format::Sgf ? WriteSgf(game) : WritePsq(game);
}

bool FitsFormat(const GameMoves& game, Format format) {
    if (format == Format::Sgf) {
        return true;
    }
    return game.Setup.empty() && std::none_of(game.Moves.begin(), game.Moves.end(),
                                              [](const GameMove& m) { return m.IsSkip(); });
}

std::optional<Format> FormatForFileName(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    const std::size_t slash = fileName.rfind('/');
    // A dot before the last slash belongs to a directory: "games.sgf/match" has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return std::nullopt;
    }
    const std::string ext = AsciiLower(fileName.substr(dot + 1));
    if (ext == "sgf") {
        return Format::Sgf;
    }
    if (ext == "psq") {
        return Format::Psq;
    }
    return std::nullopt;
}

} // namespace notation
