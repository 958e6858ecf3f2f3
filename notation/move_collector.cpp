/*
 * Collects the stones and passes of a record into a GameMoves, while Cells shadows the board so
 * that a taken square is noticed. AddSetup and AddMove go through Check first; AddMove and AddSkip
 * then share Append, which extends the move list and accumulates the clock.
 */
#include "move_collector.h"

#include "board.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace notation {

namespace {

// The clock is kept in tenths of a second and may not overflow however long the moves took.
constexpr std::int64_t MaxElapsedMs = std::int64_t{std::numeric_limits<std::int32_t>::max()} * 100;

} // namespace

std::string SquareText(int x, int y) {
    return "X=" + std::to_string(x + 1) + ", Y=" + std::to_string(y + 1);
}

MoveCollector::MoveCollector(int size) {
    Game.Size = size;
    Cells.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
}

std::string MoveCollector::Check(int x, int y) const {
    if (x < 0 || y < 0 || x >= Game.Size || y >= Game.Size) {
        const std::string n = std::to_string(Game.Size);
        return "поле " + SquareText(x, y) + " вне доски " + n + " x " + n;
    }
    if (Cells[static_cast<std::size_t>(y * Game.Size + x)] != 0) {
        return "поле " + SquareText(x, y) + " уже занято";
    }
    return {};
}

std::string MoveCollector::AddSetup(int x, int y, int side) {
    std::string error = Check(x, y);
    if (error.empty()) {
        Cells[static_cast<std::size_t>(y * Game.Size + x)] = side;
        Game.Setup.push_back({x, y, side});
    }
    return error;
}

void MoveCollector::SetFirstSide(int side) {
    if (Game.Moves.empty()) {
        Game.FirstSide = side;
    }
}

std::string MoveCollector::Append(GameMove move, std::int64_t milliseconds) {
    if (Game.Moves.empty()) {
        Game.FirstSide = move.Side;
    } else if (Game.Moves.back().Side == move.Side) {
        // The other side's turn passed without a move.
        Game.Moves.push_back({-1, -1, Opponent(move.Side), false, Game.Moves.back().Clock});
    }
    if (Game.Moves.size() >= MaxMoves) {
        return "в партии больше " + std::to_string(MaxMoves) + " ходов";
    }
    // Both terms are capped before the addition, so the sum cannot overflow, and a negative time
    // counts as 0. The total stays in milliseconds to keep the remainders: two moves of 1562 ms
    // give clocks 15 and 31, not 15 and 30.
    ElapsedMs =
        std::min(MaxElapsedMs, ElapsedMs + std::clamp<std::int64_t>(milliseconds, 0, MaxElapsedMs));
    move.Clock = static_cast<std::int32_t>(ElapsedMs / 100);
    Game.Moves.push_back(move);
    return {};
}

std::string MoveCollector::AddMove(int x, int y, int side, std::int64_t milliseconds) {
    std::string error = Check(x, y);
    if (!error.empty()) {
        return error;
    }
    error = Append({x, y, side, false, 0}, milliseconds);
    // The square is marked only once Append has taken the move, so a refused one leaves it free.
    if (error.empty()) {
        Cells[static_cast<std::size_t>(y * Game.Size + x)] = side;
    }
    return error;
}

std::string MoveCollector::AddSkip(int side, std::int64_t milliseconds) {
    return Append({-1, -1, side, false, 0}, milliseconds);
}

} // namespace notation
