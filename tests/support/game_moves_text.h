#pragma once

#include "game_moves.h"

#include <sstream>
#include <string>

// Games for tests, written as their moves "x,y x,y ..." (0-based), crosses first; "-" is a
// skipped move. Each move's clock is a second after the one before.
namespace test_moves {

inline GameMoves GameOf(const std::string& moves, int size = 16, int winLength = 5) {
    GameMoves g;
    g.Size = size;
    g.WinLength = winLength;
    std::istringstream in(moves);
    std::string item;
    int side = Crosses;
    while (in >> item) {
        GameMove m;
        m.Side = side;
        if (item != "-") {
            const auto comma = item.find(',');
            m.X = std::stoi(item.substr(0, comma));
            m.Y = std::stoi(item.substr(comma + 1));
        }
        m.Clock = static_cast<std::int32_t>(10 * (g.Moves.size() + 1));
        g.Moves.push_back(m);
        side = Opponent(side);
    }
    return g;
}

} // namespace test_moves
