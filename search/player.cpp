#include "player.h"

#include "computer_player.h"

#include <algorithm>
#include <cstdlib>

namespace search {

Limits LimitsForLevel(int level) {
    switch (std::clamp(level, MinLevel, MaxLevel)) {
    case 2:
        return Limits{std::chrono::milliseconds(60), 0, 0};
    case 3:
        return Limits{std::chrono::milliseconds(250), 0, 0};
    case 4:
        return Limits{std::chrono::milliseconds(900), 0, 0};
    default:
        return Limits{};
    }
}

Outcome ChooseMove(const Position& position, int level, const Limits& /*limits*/,
                   std::stop_token /*stop*/, std::uint64_t /*seed*/) {
    // A first stand-in until the search lands: every strength plays the one-move rule.
    (void)level;
    Outcome out;
    if (position.size != BoardSize ||
        position.cells.size() != static_cast<std::size_t>(BoardSize * BoardSize)) {
        // Other boards: the empty square nearest the centre.
        const int n = position.size;
        int best = -1;
        for (int i = 0; i < static_cast<int>(position.cells.size()); ++i) {
            const int d = std::abs(2 * (i % n) - n + 1) + std::abs(2 * (i / n) - n + 1);
            if (position.cells[static_cast<std::size_t>(i)] == Empty &&
                (best < 0 ||
                 d < std::abs(2 * (best % n) - n + 1) + std::abs(2 * (best / n) - n + 1))) {
                best = i;
            }
        }
        if (best >= 0) {
            out.move = Move{best % n, best / n};
        }
        return out;
    }
    BoardCells board{};
    for (int y = 0; y < BoardSize; ++y) {
        for (int x = 0; x < BoardSize; ++x) {
            const std::uint8_t c = position.cells[static_cast<std::size_t>(y * BoardSize + x)];
            board[y][x] = c == Blocked ? 0 : c;
        }
    }
    int x = 0;
    int y = 0;
    if (ChooseComputerSquare(board, position.sideToMove, position.winLength, x, y)) {
        out.move = Move{x, y};
    }
    return out;
}

} // namespace search
