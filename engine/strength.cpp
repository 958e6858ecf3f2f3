/*
 * Reads a strength from text by parsing one whole decimal number and leaving the range check to
 * FromNumber.
 */
#include "strength.h"

#include <charconv>

std::optional<Strength> Strength::Parse(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt; // from_chars would take a sign
    }
    long long number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // Text left over, as in "3x", is refused.
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return FromNumber(number);
}
