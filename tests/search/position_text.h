#pragma once

#include "player.h"

#include <iomanip>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Positions for the search tests, written as lists of squares: "x,y x,y ...".
namespace search_test {

inline std::vector<std::pair<int, int>> Squares(const std::string& text) {
    std::vector<std::pair<int, int>> out;
    std::istringstream in(text);
    std::string item;
    while (in >> item) {
        const auto comma = item.find(',');
        out.emplace_back(std::stoi(item.substr(0, comma)), std::stoi(item.substr(comma + 1)));
    }
    return out;
}

inline search::Position MakePosition(int size, int length, search::Rule rule,
                                     const std::string& crosses, const std::string& noughts,
                                     const std::string& blocked = "", int toMove = 0) {
    search::Position p;
    p.size = size;
    p.winLength = length;
    p.rule = rule;
    p.cells.assign(static_cast<std::size_t>(size * size), search::Empty);
    int count[2] = {0, 0};
    const auto put = [&](const std::string& text, std::uint8_t value) {
        for (const auto& [x, y] : Squares(text)) {
            p.cells[static_cast<std::size_t>(y * size + x)] = value;
            if (value != search::Blocked) {
                ++count[SideIndex(value)];
            }
        }
    };
    put(crosses, Crosses);
    put(noughts, Noughts);
    put(blocked, search::Blocked);
    p.sideToMove = toMove != 0 ? SideOf(toMove) : (count[0] > count[1] ? Noughts : Crosses);
    return p;
}

} // namespace search_test

namespace search_test {

// Crosses to move win by fours: (6,8) makes a four in row 8, (6,9) one in column 6, then
// (7,10) an open four on the diagonal from (5,8). No shorter chain exists.
inline const char* const Vcf3Crosses = "3,8 4,8 5,8 6,10 6,11 8,11";
inline const char* const Vcf3Noughts = "2,8 6,12 13,2 14,14 0,15 15,5";
// The same chain with the diagonal closed at (9,12) and row 10 and column 8 taking it on:
// five attacking moves.
inline const char* const Vcf5Crosses = "3,8 4,8 5,8 6,10 6,11 8,11 9,10 8,8";
inline const char* const Vcf5Noughts = "2,8 6,12 9,12 10,10 13,2 14,14 0,15 15,5";

} // namespace search_test

namespace search_test {

// A board as a person reads it: a row of squares a line, X crosses, O noughts, # blocked,
// . empty, with the columns' and rows' numbers, and the side to move.
inline std::string BoardText(const search::Position& p) {
    std::ostringstream out;
    out << "\n   ";
    for (int x = 0; x < p.size; ++x) {
        out << std::setw(3) << x;
    }
    out << '\n';
    for (int y = 0; y < p.size; ++y) {
        out << std::setw(3) << y;
        for (int x = 0; x < p.size; ++x) {
            const std::uint8_t c = p.cells[static_cast<std::size_t>(y * p.size + x)];
            out << "  "
                << (c == Crosses           ? 'X'
                    : c == Noughts         ? 'O'
                    : c == search::Blocked ? '#'
                                           : '.');
        }
        out << '\n';
    }
    out << (p.sideToMove == Noughts ? "noughts" : "crosses") << " to move\n";
    return out.str();
}

} // namespace search_test
