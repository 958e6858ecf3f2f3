#include "game_notation.h"

#include "file_update.h"
#include "formats.h"

#include <algorithm>
#include <cctype>

namespace notation {

bool ParseNumber(std::string_view text, std::int64_t bound, std::int64_t& value) {
    if (text.empty()) {
        return false;
    }
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
        if (value > bound) {
            return false;
        }
    }
    return true;
}

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// A byte that no text record holds: a control character other than a tab or a line break.
bool IsBinary(unsigned char c) {
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F;
}

} // namespace

ReadResult ReadRecord(std::string_view bytes) {
    if (bytes.starts_with(Bom)) {
        bytes.remove_prefix(Bom.size());
    }
    const auto binary = std::find_if(
        bytes.begin(), bytes.end(), [](char c) { return IsBinary(static_cast<unsigned char>(c)); });
    if (binary != bytes.end()) {
        const auto line = 1 + std::count(bytes.begin(), binary, '\n');
        return Refused("Файл не текстовый: на строке " + std::to_string(line) +
                       " двоичные данные. Это не запись партии.");
    }
    const std::size_t start = bytes.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) {
        return Refused("Файл пуст: в нём нет записи партии.");
    }
    const std::string_view text = bytes.substr(start);
    if (text.front() == '(') {
        return ReadSgf(bytes);
    }
    if (text.starts_with("Piskvorky")) {
        return ReadPsq(text);
    }
    return Refused("Файл не похож на запись партии: ни SGF («(;»), ни PSQ («Piskvorky ...»).");
}

ReadResult ReadRecordFile(const std::string& path) {
    std::string bytes;
    switch (ReadWholeFile(path, bytes, MaxRecordFileSize + 1)) {
    case FileRead::Missing:
        return Refused("Файла нет.");
    case FileRead::Failed:
        return Refused("Файл не удалось прочесть.");
    case FileRead::Read:
        break;
    }
    if (bytes.size() > MaxRecordFileSize) {
        return Refused("Файл слишком велик для записи партии (больше " +
                       std::to_string(MaxRecordFileSize / (1024 * 1024)) + " МБ).");
    }
    return ReadRecord(bytes);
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
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return std::nullopt;
    }
    std::string ext(fileName.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "sgf") {
        return Format::Sgf;
    }
    if (ext == "psq") {
        return Format::Psq;
    }
    return std::nullopt;
}

} // namespace notation
