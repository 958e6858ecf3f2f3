#pragma once

#include "game_moves.h"

#include <string>
#include <vector>

namespace notation {

// Builds the game a reader finds, square by square, and checks each stone against the board
// so far: a square off the board or one already taken is refused with its message. Moves
// are kept alternating from the first side: a side that moves twice in a row gets a skipped
// move of the other side in between.
class MoveCollector {
public:
    // The longest game taken, skipped moves included.
    static constexpr std::size_t MaxMoves = 10000;

    explicit MoveCollector(int size);

    // Each answers an empty text or what is wrong, without the place (the reader adds it).
    std::string AddSetup(int x, int y, int side);
    std::string AddMove(int x, int y, int side, std::int64_t milliseconds);
    std::string AddSkip(int side, std::int64_t milliseconds);
    // Fixes the side that moves first; before the first move only.
    void SetFirstSide(int side);
    bool HasMoves() const { return !Game.Moves.empty(); }

    GameMoves& Result() { return Game; }

private:
    std::string Check(int x, int y) const;
    std::string Append(GameMove move, std::int64_t milliseconds);

    GameMoves Game;
    std::vector<int> Cells;
    std::int64_t ElapsedMs = 0;
};

// The move's square as the player reads it: "X=3, Y=12" counted from 1.
std::string SquareText(int x, int y);

} // namespace notation
