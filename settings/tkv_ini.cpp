#include "tkv_ini.h"

#include "file_update.h"
#include "game_record.h"
#include "texts_cp1251.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* DefaultFileName = "brelk.ini";
// The reader looks at no more than this much of the file.
constexpr std::size_t MaxTextLength = 199;

constexpr const char* KeyNames[] = {"PLR1", "PLR2", "PATT", "TURN", "UNDO", "MISS", "HINT"};

bool IsSeparator(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '=' || c == ',' || c == ';';
}

} // namespace

TkvIni::TkvIni(const char* fileName) : Path(fileName != nullptr ? fileName : DefaultFileName) {
    UseDefaults();
    switch (OpenForUpdate(File, Path)) {
    case FileOpening::Opened:
        ReadSettings();
        break;
    case FileOpening::Created:
        WriteSettings(); // a new file holds the built-in values
        break;
    case FileOpening::Unavailable:
        break;
    }
}

TkvIni::~TkvIni() {
    if (File.is_open()) {
        File.close();
    }
}

void TkvIni::UseDefaults() {
    std::memset(Section, 0, sizeof Section);
    std::memcpy(Section, DefaultSectionName, sizeof DefaultSectionName);
    FirstSide = 0;
    WinLength = 5;
    Allowed[0] = 1;
    Allowed[1] = 0;
    Allowed[2] = 0;
    HumanPlays[0] = 1;
    HumanPlays[1] = 0;
}

void TkvIni::TakeOptions(const TkvDat* game) {
    if (game == nullptr) {
        UseDefaults();
        return;
    }
    for (int i = 0; i < 2; ++i) {
        HumanPlays[i] = game->GetHumanPlays(i) != 0 ? 1 : 0;
    }
    for (int i = 0; i < 3; ++i) {
        Allowed[i] = game->GetAllowed(i) != 0 ? 1 : 0;
    }
    WinLength = static_cast<std::int8_t>(game->GetWinLength());
    FirstSide = static_cast<std::int8_t>(game->GetFirstSide());
}

int TkvIni::GetHumanPlays(int index) const {
    return (index == 0 || index == 1) ? HumanPlays[index] : 0;
}

int TkvIni::GetAllowed(int index) const {
    return (index >= 0 && index <= 2) ? Allowed[index] : 0;
}

bool TkvIni::ReadSettings() {
    if (!File.is_open()) {
        return true;
    }
    File.clear();
    File.seekg(0);
    std::string text;
    char c = 0;
    while (text.size() < MaxTextLength && File.get(c) && c != '\0') {
        text.push_back(c);
    }
    File.clear();

    const std::size_t open = text.find('[');
    const std::size_t close = text.find(']');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        ReadFailed();
        return false;
    }
    // A longer name than the field holds is cut.
    const std::string_view name =
        std::string_view(text).substr(open + 1, std::min(close - open - 1, SectionSize - 1));
    std::memset(Section, 0, sizeof Section);
    std::memcpy(Section, name.data(), name.size());

    const std::string rest = text.substr(0, open) + text.substr(close + 1);
    if (ParseSettings(rest) != 0) {
        ReadFailed();
        return false;
    }
    return true;
}

void TkvIni::ReadFailed() {
    Unreadable = true;
    UseDefaults();
}

int TkvIni::ParseSettings(std::string_view text) {
    std::size_t at = 0;
    const auto nextToken = [&](std::string_view& token) {
        while (at < text.size() && IsSeparator(text[at])) {
            ++at;
        }
        const std::size_t start = at;
        while (at < text.size() && !IsSeparator(text[at])) {
            ++at;
        }
        token = text.substr(start, at - start);
        return !token.empty();
    };

    std::string_view name;
    std::string_view value;
    while (nextToken(name)) {
        if (CharClass(static_cast<unsigned char>(name[0])) != 3) {
            return 1;
        }
        if (!nextToken(value) || CharClass(static_cast<unsigned char>(value[0])) != 4) {
            return 2;
        }
        const int key = KeyIndex(name);
        if (key == 0) {
            return 3;
        }
        // Only the low 8 bits and whether the number is 0 matter, so any number of digits
        // is read without overflow.
        unsigned low8 = 0;
        bool nonZero = false;
        for (const char c : value) {
            if (CharClass(static_cast<unsigned char>(c)) != 4) {
                break;
            }
            const unsigned digit = static_cast<unsigned>(c - '0');
            low8 = (low8 * 10 + digit) & 0xFFu;
            nonZero = nonZero || digit != 0;
        }
        const std::uint8_t flag = nonZero ? 1 : 0;
        switch (key) {
        case 1:
            HumanPlays[0] = flag;
            break;
        case 2:
            HumanPlays[1] = flag;
            break;
        case 3:
            WinLength = static_cast<std::int8_t>(low8);
            break;
        case 4:
            FirstSide = static_cast<std::int8_t>(low8);
            break;
        default:
            Allowed[key - 5] = flag;
            break;
        }
        if ((FirstSide != 0 && FirstSide != 1) || !IsValidWinLength(WinLength)) {
            return 4;
        }
    }
    if (HumanPlays[0] == 0 && HumanPlays[1] == 0) {
        return 5;
    }
    return 0;
}

int TkvIni::KeyIndex(std::string_view name) {
    for (int i = 0; i < 7; ++i) {
        if (name == KeyNames[i]) {
            return i + 1;
        }
    }
    return 0;
}

int TkvIni::CharClass(unsigned char c) {
    if (c >= 'a' && c <= 'z') {
        c = static_cast<unsigned char>(c - 'a' + 'A');
    }
    if (c <= 32 || c >= 128) {
        return 1;
    }
    if (c == '=') {
        return 2;
    }
    if (c >= 'A' && c <= 'Z') {
        return 3;
    }
    if (c >= '0' && c <= '9') {
        return 4;
    }
    if (c == '[') {
        return 5;
    }
    if (c == ']') {
        return 6;
    }
    return 0;
}

std::string TkvIni::SettingsText() const {
    const int values[] = {HumanPlays[0], HumanPlays[1], WinLength, FirstSide,
                          Allowed[0],    Allowed[1],    Allowed[2]};
    std::string text = "[";
    text += Section;
    text += "] ";
    for (int i = 0; i < 7; ++i) {
        text += KeyNames[i];
        text += '=';
        text += std::to_string(values[i]);
        text += ' ';
    }
    return text;
}

bool TkvIni::WriteSettings() {
    if (!File.is_open() || Unreadable) {
        return false;
    }
    const std::string text = SettingsText();
    File.clear();
    File.seekp(0);
    File.write(text.data(), static_cast<std::streamsize>(text.size()));
    File.flush();
    if (!File) {
        File.clear();
        return false;
    }
    // Nothing of a longer former content may survive after the text.
    std::error_code ec;
    std::filesystem::resize_file(Path, text.size(), ec);
    return !ec;
}
