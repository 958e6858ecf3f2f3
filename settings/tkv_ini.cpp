#include "tkv_ini.h"

#include "board.h"
#include "file_update.h"
#include "texts_cp1251.h"

#include <cstring>
#include <iterator>

namespace {

constexpr const char* DefaultFileName = "brelk.ini";
// The reader looks at no more than this much of the file.
constexpr std::size_t MaxTextLength = 199;

// Indexed by Key; LEVL is written only for a strength other than 1, so the file of a
// player who keeps strength 1 stays as it always was.
constexpr const char* KeyNames[] = {"",     "PLR1", "PLR2", "PATT", "TURN",
                                    "UNDO", "MISS", "HINT", "LEVL"};
constexpr int KeyCount = static_cast<int>(std::size(KeyNames)) - 1;

bool IsSeparator(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '=' || c == ',' || c == ';';
}

} // namespace

TkvIni::TkvIni(const char* fileName, WhenMissing missing)
    : Path(fileName != nullptr ? fileName : DefaultFileName) {
    UseDefaults();
    std::string text;
    switch (ReadWholeFile(Path, text, MaxTextLength)) {
    case FileRead::Read:
        Found = true;
        TakeText(text);
        break;
    case FileRead::Missing:
        // A new file holds the built-in values; when none can be written (a full disk, a
        // folder without write access) there is none, never an empty one. An object about
        // to be written spares itself the write of the defaults just before its own.
        if (missing == WhenMissing::CreateLater) {
            CreateAtEnd = true;
        } else {
            Found = ReplaceFile(Path, SettingsText());
        }
        break;
    case FileRead::Failed:
        break; // left alone, and the built-in values hold
    }
}

TkvIni::~TkvIni() {
    if (CreateAtEnd) {
        // Not written after all: the file is made with the built-in values, as an object
        // that creates the file at once would have made it.
        UseDefaults();
        ReplaceFile(Path, SettingsText());
    }
}

void TkvIni::UseDefaults() {
    std::memset(Section, 0, sizeof Section);
    std::memcpy(Section, DefaultSectionName, sizeof DefaultSectionName);
    Options = SettingsFileDefaults;
}

void TkvIni::TakeOptions(const OptionSource& options) {
    for (int i = 0; i < 2; ++i) {
        Options.HumanPlays[i] = options.GetHumanPlays(i) != 0 ? 1 : 0;
    }
    for (int i = 0; i < 3; ++i) {
        Options.Allowed[i] = options.GetAllowed(i) != 0 ? 1 : 0;
    }
    Options.WinLength = static_cast<std::int8_t>(options.GetWinLength());
    Options.FirstSide = static_cast<std::int8_t>(options.GetFirstSide());
    Options.Level = options.GetLevel();
}

bool TkvIni::ReadSettings() {
    if (!Found) {
        return true;
    }
    std::string text;
    if (ReadWholeFile(Path, text, MaxTextLength) != FileRead::Read) {
        ReadFailed();
        return false;
    }
    return TakeText(text);
}

bool TkvIni::TakeText(std::string text) {
    // A zero byte ends the text.
    text.resize(std::strlen(text.c_str()));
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
    if (ParseSettings(rest) != ParseResult::Good) {
        ReadFailed();
        return false;
    }
    return true;
}

void TkvIni::ReadFailed() {
    Unreadable = true;
    UseDefaults();
}

TkvIni::ParseResult TkvIni::ParseSettings(std::string_view text) {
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
        if (CharClass(static_cast<unsigned char>(name[0])) != CharKind::Letter) {
            return ParseResult::NameNotAWord;
        }
        if (!nextToken(value) ||
            CharClass(static_cast<unsigned char>(value[0])) != CharKind::Digit) {
            return ParseResult::ValueNotANumber;
        }
        const Key key = KeyOf(name);
        if (key == Key::None) {
            return ParseResult::UnknownKey;
        }
        // Only the low 8 bits and whether the number is 0 matter, so any number of digits
        // is read without overflow.
        unsigned low8 = 0;
        bool nonZero = false;
        for (const char c : value) {
            if (CharClass(static_cast<unsigned char>(c)) != CharKind::Digit) {
                break;
            }
            const unsigned digit = static_cast<unsigned>(c - '0');
            low8 = (low8 * 10 + digit) & 0xFFu;
            nonZero = nonZero || digit != 0;
        }
        const std::uint8_t flag = nonZero ? 1 : 0;
        GameOptions& o = Options;
        switch (key) {
        case Key::Plr1:
            o.HumanPlays[0] = flag;
            break;
        case Key::Plr2:
            o.HumanPlays[1] = flag;
            break;
        case Key::Patt:
            o.WinLength = static_cast<std::int8_t>(low8);
            break;
        case Key::Turn:
            o.FirstSide = static_cast<std::int8_t>(low8);
            break;
        case Key::Undo:
        case Key::Miss:
        case Key::Hint:
            o.Allowed[static_cast<int>(key) - static_cast<int>(Key::Undo)] = flag;
            break;
        case Key::Levl:
            // Read as the other numbers are (8 bits); the strength is that number or none.
            if (const auto level = Strength::FromNumber(low8)) {
                o.Level = *level;
            } else {
                return ParseResult::ValueOutOfRange;
            }
            break;
        case Key::None:
            break;
        }
        if ((o.FirstSide != 0 && o.FirstSide != 1) || !IsValidWinLength(o.WinLength)) {
            return ParseResult::ValueOutOfRange;
        }
    }
    if (Options.HumanPlays[0] == 0 && Options.HumanPlays[1] == 0) {
        return ParseResult::NobodyPlays;
    }
    return ParseResult::Good;
}

TkvIni::Key TkvIni::KeyOf(std::string_view name) {
    for (int i = 1; i <= KeyCount; ++i) {
        if (name == KeyNames[i]) {
            return static_cast<Key>(i);
        }
    }
    return Key::None;
}

TkvIni::CharKind TkvIni::CharClass(unsigned char c) {
    if (c >= 'a' && c <= 'z') {
        c = static_cast<unsigned char>(c - 'a' + 'A');
    }
    if (c <= 32 || c >= 128) {
        return CharKind::Blank;
    }
    if (c == '=') {
        return CharKind::Equals;
    }
    if (c >= 'A' && c <= 'Z') {
        return CharKind::Letter;
    }
    if (c >= '0' && c <= '9') {
        return CharKind::Digit;
    }
    if (c == '[') {
        return CharKind::Open;
    }
    if (c == ']') {
        return CharKind::Close;
    }
    return CharKind::Other;
}

std::string TkvIni::SettingsText() const {
    const GameOptions& o = Options;
    const int values[] = {0,
                          o.HumanPlays[0],
                          o.HumanPlays[1],
                          o.WinLength,
                          o.FirstSide,
                          o.Allowed[0],
                          o.Allowed[1],
                          o.Allowed[2],
                          o.Level.Number()};
    static_assert(std::size(values) == std::size(KeyNames), "a value for every key");
    std::string text = "[";
    text += Section;
    text += "] ";
    for (int i = 1; i <= KeyCount; ++i) {
        if (static_cast<Key>(i) == Key::Levl && o.Level == Strength::Weakest()) {
            continue;
        }
        text += KeyNames[i];
        text += '=';
        text += std::to_string(values[i]);
        text += ' ';
    }
    return text;
}

bool TkvIni::WriteSettings() {
    if ((!Found && !CreateAtEnd) || Unreadable) {
        return false;
    }
    // The file is replaced whole, so nothing of a longer former content survives and a
    // write that fails leaves the file as it was.
    if (!ReplaceFile(Path, SettingsText())) {
        return false;
    }
    Found = true;
    CreateAtEnd = false;
    return true;
}
