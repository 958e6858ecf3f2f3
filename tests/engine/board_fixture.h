#pragma once

#include "line_scan.h"

#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>

// Boards for tests, drawn as text: one string per row from row 0, 'X' a cross, 'O' or '0'
// a nought, anything else empty. Rows and columns not given are empty.
struct TestBoard {
    BoardCells cells{};

    TestBoard() = default;
    TestBoard(std::initializer_list<std::string_view> rows) {
        int y = 0;
        for (const std::string_view row : rows) {
            for (int x = 0; x < static_cast<int>(row.size()) && x < BoardSize; ++x) {
                cells[y][x] = row[x] == 'X' ? 1 : (row[x] == 'O' || row[x] == '0') ? 2 : 0;
            }
            ++y;
        }
    }

    // Puts stones of one side on the listed (x, y) squares.
    TestBoard& Put(int side, std::initializer_list<std::pair<int, int>> squares) {
        for (const auto& [x, y] : squares) {
            cells[y][x] = static_cast<std::uint8_t>(side);
        }
        return *this;
    }

    bool operator==(const TestBoard& other) const {
        return std::memcmp(cells, other.cells, sizeof cells) == 0;
    }
};
