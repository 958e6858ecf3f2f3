/*
 * Turns options and results into the fixed fields of the dialog records, and reads the typed
 * winning length back as a number. Numbers pass through Decimal and then CopyText, which cuts text
 * to the field and ends it with a terminator. The scoreline asks GameResult first, as the winner
 * decides which texts and hint count are shown.
 */
#include "option_transfer.h"
#include "game_record.h"
#include "texts_cp1251.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Copies text into a fixed field, cutting it to leave room for the terminator.
template <std::size_t N> void CopyText(char (&field)[N], std::string_view text) {
    const std::size_t n = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

std::string Decimal(long long value) {
    // The longest value, a sign and 19 digits, fits; to_chars adds no terminator, so the string is
    // built from the end pointer.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

// Reads optional blanks, a sign and digits, and stops at the first other character. "12" gives 12,
// " 7" gives 7, and a field without digits gives 0. The array size bounds each loop, so a field
// with no terminator is not overrun.
int ReadWinLengthText(const char (&text)[3]) {
    std::size_t i = 0;
    const std::size_t end = sizeof text;
    while (i < end && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    while (i < end && text[i] >= '0' && text[i] <= '9') {
        // Once the value is past INT_MAX further digits are passed over but not added, so the sum
        // cannot overflow before it is limited below.
        if (value <= INT_MAX) {
            value = value * 10 + (text[i] - '0');
        }
        ++i;
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

void FillOptionsTransfer(const OptionSource& options, OptionsTransfer& transfer) {
    const bool crosses = options.GetHumanPlays(0) != 0;
    const bool noughts = options.GetHumanPlays(1) != 0;
    // All three buttons are cleared first, so exactly one is set whatever the record held before.
    transfer.OnlyCrosses = transfer.OnlyNoughts = transfer.BothSides = 0;
    if (crosses && noughts) {
        transfer.BothSides = 1;
    } else if (crosses) {
        transfer.OnlyCrosses = 1;
    } else {
        transfer.OnlyNoughts = 1;
    }
    transfer.CrossesFirst = transfer.NoughtsFirst = 0;
    // A first side other than 0 or 1 leaves both buttons clear.
    if (options.GetFirstSide() == 0) {
        transfer.CrossesFirst = 1;
    } else if (options.GetFirstSide() == 1) {
        transfer.NoughtsFirst = 1;
    }
    transfer.AllowUndo = static_cast<std::uint16_t>(options.GetAllowed(0));
    transfer.AllowSkip = static_cast<std::uint16_t>(options.GetAllowed(1));
    transfer.AllowHint = static_cast<std::uint16_t>(options.GetAllowed(2));
    transfer.SaveOnOk = 0;
    CopyText(transfer.WinLengthText, Decimal(options.GetWinLength()));
}

void TkvDat::OptionsToDialog(OptionsTransfer& transfer) const {
    FillOptionsTransfer(*this, transfer);
}

void TkvDat::FillScoreline(Scoreline& line) {
    // This call also moves the marks to the ends of a winning line.
    const int r = GameResult();
    CopyText(line.Name, UnknownPlayerName);
    if (r == 1 || r == 2) {
        CopyText(line.Side, r == 1 ? CrossesSideText : NoughtsSideText);
        CopyText(line.Moves, Decimal(MoveCount));
        // The clock counts tenths of a second, so 1234 is shown as 123.4.
        CopyText(line.Time, Decimal(Clock / 10) + "." + Decimal(Clock % 10));
        // Sides are 1 and 2 but the counts are indexed from 0; the winner's own hints are shown.
        CopyText(line.Hints, Decimal(HintCount[r - 1]));
    } else {
        // A full board (-1) and an undecided game (0) both get these fixed texts.
        CopyText(line.Side, NoSideText);
        CopyText(line.Moves, "999");
        CopyText(line.Time, "86400.0");
        CopyText(line.Hints, "0");
    }
}
