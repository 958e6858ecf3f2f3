#pragma once

#include <cstdint>
#include <vector>

// Renju's forbidden moves: the squares the first player (black) may not play. A move is
// forbidden when it makes
//   - an overline: six or more in a row, even with exactly five in another line (the
//     stricter reading, so that no manager judges the five a loss);
// and, unless it makes exactly five in a row,
//   - a double four: two fours or more at once, in two lines or in one (X.XXX.X), a four
//     being a row that one more stone turns into exactly five;
//   - a double three: two threes or more at once, a three being a row that one more stone
//     turns into a straight four (four in a row with both ends free, each end making
//     exactly five), by a move that is not forbidden itself and makes no five.
// The second player has no forbidden moves. Both functions are pure: `cells` is the board,
// size * size values in rows (cells[y * size + x]); 0 is an empty square, `black` the first
// player's stones, and any other value a stone or a square that stops a row, as the edge
// of the board does.
//
//     const std::vector<int> banned = brain::RenjuForbiddenSquares(cells, 15, 1);
namespace brain {

// True when the first player may not play the empty square `square` (y * size + x). An
// occupied square, one off the board or a board of the wrong size gives false.
bool IsRenjuForbidden(const std::vector<std::uint8_t>& cells, int size, std::uint8_t black,
                      int square);

// Every empty square the first player may not play, in increasing order.
std::vector<int> RenjuForbiddenSquares(const std::vector<std::uint8_t>& cells, int size,
                                       std::uint8_t black);

} // namespace brain
