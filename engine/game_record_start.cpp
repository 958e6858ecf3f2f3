// The game record's start from a recorded position (the review's "play from here").
#include "game_record.h"

#include "board.h"
#include "computer_player.h"
#include "line_scan.h"

#include <algorithm>
#include <cstring>

// Works in two phases: the position is replayed into local variables, and the members are written
// only after the last check that can refuse it.
bool TkvDat::StartFrom(const GameMoves& game, std::size_t moves) {
    if (game.Size != BoardSize || game.ExactLength || !IsValidWinLength(game.WinLength) ||
        moves > game.Moves.size()) {
        return false;
    }
    // Everything is checked on a board of its own before the record is touched.
    BoardCells board{};
    // The bounds test comes first because the board is indexed right after it.
    const auto place = [&board](int x, int y, int side) {
        if (!IsInside(x, y) || board[y][x] != 0 || (side != Crosses && side != Noughts)) {
            return false;
        }
        board[y][x] = static_cast<std::uint8_t>(side);
        return true;
    };
    for (const SetupStone& s : game.Setup) {
        if (!place(s.X, s.Y, s.Side)) {
            return false;
        }
    }
    std::int8_t markX[2]{-1, -1};
    std::int8_t markY[2]{-1, -1};
    std::int32_t hints[2]{};
    for (std::size_t k = 0; k < moves; ++k) {
        const GameMove& m = game.Moves[k];
        // A skipped move never reaches place, so its side is checked here before it serves as an
        // index.
        if (m.Side != Crosses && m.Side != Noughts) {
            return false;
        }
        const int i = SideIndex(m.Side);
        if (!m.IsSkip() && !place(m.X, m.Y, m.Side)) {
            return false;
        }
        // A skip clears the side's mark, just as Skip does in a live game.
        markX[i] = static_cast<std::int8_t>(m.IsSkip() ? -1 : m.X);
        markY[i] = static_cast<std::int8_t>(m.IsSkip() ? -1 : m.Y);
        hints[i] += m.Hint ? 1 : 0;
    }
    Run run;
    if (FindWinner(board, game.WinLength, run) != 0 || IsFull(board)) {
        return false;
    }

    // The next recorded move names the side to move; at the end of the list it is the opponent of
    // the last mover, and with no moves at all the game's first side.
    int toMove = SideOf(game.FirstSide);
    if (moves < game.Moves.size()) {
        toMove = game.Moves[moves].Side;
    } else if (moves > 0) {
        toMove = Opponent(game.Moves[moves - 1].Side);
    }
    std::memcpy(Board, board, sizeof Board);
    MoveCount = static_cast<std::int32_t>(std::min<std::size_t>(moves, CounterCap));
    // The turn follows from the first side and the count of moves made.
    FirstSide = static_cast<std::int8_t>((SideIndex(toMove) + MoveCount) & 1);
    WinLength = static_cast<std::int8_t>(game.WinLength);
    Clock = moves > 0 ? std::max<std::int32_t>(0, game.Moves[moves - 1].Clock) : 0;
    for (int i = 0; i < 2; ++i) {
        MarkX[i] = markX[i];
        MarkY[i] = markY[i];
        HintCount[i] = std::min(hints[i], CounterCap);
    }
    History = game;
    // Cut last, since the moves may be the record's own list and are read above.
    History.Moves.resize(moves);
    return true;
}
