#include "game_statistics.h"

namespace {

constexpr std::string_view Header = "stavorin statistics 1\n";
static_assert(Header.size() == 22);

constexpr char SideMark(int side) {
    return side == 1 ? 'X' : '0';
}

// Takes a count from the front of text: decimal digits, no leading zero but in "0" itself,
// at most MaxCount.
std::optional<std::uint32_t> TakeCount(std::string_view& text) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        ++digits;
    }
    if (digits == 0 || digits > 9 || (digits > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
    }
    text.remove_prefix(digits);
    return value; // nine digits never pass MaxCount
}

// Takes the exact bytes of expected from the front of text.
bool Take(std::string_view& text, std::string_view expected) {
    if (text.substr(0, expected.size()) != expected) {
        return false;
    }
    text.remove_prefix(expected.size());
    return true;
}

} // namespace

std::optional<std::size_t> GameStatistics::IndexOf(int level, int side, GameOutcome outcome) {
    const int o = static_cast<int>(outcome);
    if (level < 1 || level > Levels || side < 1 || side > Sides || o < 0 || o >= Outcomes) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(((level - 1) * Sides + (side - 1)) * Outcomes + o);
}

std::uint32_t GameStatistics::Get(int level, int side, GameOutcome outcome) const {
    const std::optional<std::size_t> i = IndexOf(level, side, outcome);
    return i ? Counts[*i] : 0;
}

std::uint32_t GameStatistics::Total(GameOutcome outcome) const {
    std::uint32_t total = 0;
    for (int level = 1; level <= Levels; ++level) {
        for (int side = 1; side <= Sides; ++side) {
            total += Get(level, side, outcome); // eight counts below 10^9 fit
        }
    }
    return total;
}

void GameStatistics::Add(int level, int side, GameOutcome outcome) {
    if (const std::optional<std::size_t> i = IndexOf(level, side, outcome);
        i && Counts[*i] < MaxCount) {
        ++Counts[*i];
    }
}

void GameStatistics::Clear() {
    Counts.fill(0);
}

std::string GameStatistics::Encode() const {
    std::string text(Header);
    for (int level = 1; level <= Levels; ++level) {
        for (int side = 1; side <= Sides; ++side) {
            text += static_cast<char>('0' + level);
            text += ' ';
            text += SideMark(side);
            for (int o = 0; o < Outcomes; ++o) {
                text += ' ';
                text += std::to_string(Get(level, side, static_cast<GameOutcome>(o)));
            }
            text += '\n';
        }
    }
    return text;
}

std::optional<GameStatistics> GameStatistics::Decode(std::string_view text) {
    if (text.size() > MaxFileSize || !Take(text, Header)) {
        return std::nullopt;
    }
    GameStatistics read;
    for (int level = 1; level <= Levels; ++level) {
        for (int side = 1; side <= Sides; ++side) {
            const char start[] = {static_cast<char>('0' + level), ' ', SideMark(side)};
            if (!Take(text, std::string_view(start, sizeof start))) {
                return std::nullopt;
            }
            for (int o = 0; o < Outcomes; ++o) {
                if (!Take(text, " ")) {
                    return std::nullopt;
                }
                const std::optional<std::uint32_t> count = TakeCount(text);
                if (!count) {
                    return std::nullopt;
                }
                read.Counts[*IndexOf(level, side, static_cast<GameOutcome>(o))] = *count;
            }
            if (!Take(text, "\n")) {
                return std::nullopt;
            }
        }
    }
    if (!text.empty()) {
        return std::nullopt;
    }
    return read;
}
