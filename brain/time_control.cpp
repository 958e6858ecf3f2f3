#include "time_control.h"

#include <algorithm>
#include <fstream>
#include <unistd.h>

namespace brain {

namespace {

// What is kept back from a limit for the process and the pipe: 20 ms and a fortieth of
// the limit, but never more than half of it. A search stops within a millisecond of its
// time, and the answer reaches the manager about one later.
Milliseconds SafetyMargin(std::int64_t limit) {
    return Milliseconds(std::min<std::int64_t>(limit / 2, 20 + limit / 40));
}

// The longest a fallback answer may need (a slow build on a busy machine); it may go past
// a move's share of the match up to this, never past the manager's limit.
constexpr Milliseconds FallbackTime{50};

// "As fast as possible": a short search, and a short wait for it.
constexpr AnswerBudget Fastest{Milliseconds(10), Milliseconds(40)};

// The share of the match's time left that one move may take: the moves still to come are
// estimated from the empty squares, within sensible bounds.
std::int64_t MatchShare(std::int64_t left, int emptySquares) {
    const std::int64_t moves = std::clamp(emptySquares / 4, 12, 30);
    return left / moves;
}

// The most the table may take even when the manager allows more: the size the search
// keeps for a game. It is made once a game, so its clearing (a few milliseconds) is paid
// at the first move only; a larger one buys little at a second a move.
constexpr std::size_t TableCeiling = std::size_t{16} << 20;
// The least worth passing when the allowance is below the process's own footprint.
constexpr std::size_t TableFloor = std::size_t{64} << 10;

} // namespace

std::optional<AnswerBudget> BudgetForMove(const TimeControl& limits, int emptySquares) {
    std::optional<std::int64_t> limit;
    if (limits.turn > 0) {
        limit = limits.turn;
    }
    if (limits.match > 0 && limits.left >= 0) {
        const std::int64_t share = MatchShare(limits.left, emptySquares);
        limit = limit ? std::min(*limit, share) : share;
    }
    if (!limit) {
        if (limits.turn == 0) {
            return Fastest;
        }
        return std::nullopt;
    }
    const Milliseconds margin = SafetyMargin(*limit);
    AnswerBudget budget;
    budget.grace = margin / 2;
    budget.search = Milliseconds(*limit) - margin;
    // The manager's limit itself: the turn's time, or all that is left of the match.
    std::int64_t hard = limits.turn > 0 ? limits.turn : 0;
    if (limits.match > 0 && limits.left > 0) {
        hard = hard > 0 ? std::min(hard, limits.left) : limits.left;
    }
    if (hard > 0) {
        // Within the move's own limit too, unless that is shorter than a fallback takes.
        budget.latest = std::min(Milliseconds(hard) - SafetyMargin(hard) / 2,
                                 std::max(Milliseconds(*limit), FallbackTime));
    }
    if (limits.turn == 0) {
        budget.search = std::min(budget.search, Fastest.search);
    }
    return budget;
}

std::size_t TableBytes(const TimeControl& limits, std::size_t footprint) {
    if (limits.memory <= 0) {
        return 0;
    }
    const auto allowed = static_cast<std::size_t>(limits.memory);
    if (allowed <= footprint) {
        return TableFloor;
    }
    // Half of what is left: the search needs room beside its table, and the allocator some.
    return std::clamp((allowed - footprint) / 2, TableFloor, TableCeiling);
}

std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    if (!(statm >> pages >> resident)) {
        return 0;
    }
    const long page = ::sysconf(_SC_PAGESIZE);
    return resident * static_cast<std::size_t>(page > 0 ? page : 4096);
}

} // namespace brain
