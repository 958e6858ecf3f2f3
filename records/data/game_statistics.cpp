#include "game_statistics.h"

namespace {

constexpr std::string_view Header = "stavorin statistics 1\n";
static_assert(Header.size() == 22);

// The start of a strength and side's line: its digit and its side's mark, "1 X" or "1 0".
std::string LineStart(Strength level, Side side) {
    return {static_cast<char>('0' + level.Number()), ' ', side == Crosses ? 'X' : '0'};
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

std::size_t GameStatistics::IndexOf(Strength level, Side side, GameOutcome outcome) {
    return static_cast<std::size_t>(LineOf(level, side) * Outcomes + static_cast<int>(outcome));
}

std::uint32_t GameStatistics::Get(Strength level, Side side, GameOutcome outcome) const {
    return Counts[IndexOf(level, side, outcome)];
}

std::uint32_t GameStatistics::Total(GameOutcome outcome) const {
    std::uint32_t total = 0;
    for (const Strength level : EveryStrength) {
        for (const Side side : BothSides) {
            total += Get(level, side, outcome); // eight counts below 10^9 fit
        }
    }
    return total;
}

void GameStatistics::Add(Strength level, Side side, GameOutcome outcome) {
    if (std::uint32_t& count = Counts[IndexOf(level, side, outcome)]; count < MaxCount) {
        ++count;
    }
}

void GameStatistics::Clear() {
    Counts.fill(0);
}

std::string GameStatistics::Encode() const {
    std::string text(Header);
    for (const Strength level : EveryStrength) {
        for (const Side side : BothSides) {
            text += LineStart(level, side);
            for (int o = 0; o < Outcomes; ++o) {
                text += ' ';
                text += std::to_string(Get(level, side, static_cast<GameOutcome>(o)));
            }
            text += '\n';
        }
    }
    return text;
}

// The lines come in one order, so a line's strength and side are known before it is read:
// its start must be the very bytes Encode writes for them, and no number read from the
// file becomes a strength or a side.
std::optional<GameStatistics> GameStatistics::Decode(std::string_view text) {
    if (text.size() > MaxFileSize || !Take(text, Header)) {
        return std::nullopt;
    }
    GameStatistics read;
    for (const Strength level : EveryStrength) {
        for (const Side side : BothSides) {
            if (!Take(text, LineStart(level, side))) {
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
                read.Counts[IndexOf(level, side, static_cast<GameOutcome>(o))] = *count;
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
