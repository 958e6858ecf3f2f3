#pragma once

#include "player.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

// The limits a tournament manager sets with INFO, and what they leave a move: how long the
// search may run and how much memory its tables may take.
namespace brain {

using Milliseconds = std::chrono::milliseconds;

// Every limit is read within a sane range, whatever the manager sends: a time from 0 to
// the longest a search takes (a longer one means as much), memory up to a terabyte.
constexpr std::int64_t LargestMemory = std::int64_t{1} << 40;
constexpr std::int64_t ClampedTime(std::int64_t milliseconds) {
    return std::clamp<std::int64_t>(milliseconds, 0, search::LongestTime.count());
}

// The manager's limits as read; a negative value is one it has not sent.
struct TimeControl {
    std::int64_t turn = -1;   // timeout_turn: the most one move may take, 0 as fast as possible
    std::int64_t match = -1;  // timeout_match: the whole match, 0 without a limit
    std::int64_t left = -1;   // time_left: what is left of the match
    std::int64_t memory = -1; // max_memory in bytes, 0 without a limit
};

// The time a move may take, counted from reading the command that asks for it: the search
// is stopped after `search`, and if it has still not answered `grace` later a move is
// answered without it. Both together stay a safety margin short of the manager's limit,
// for the latency of the process and the pipe.
struct AnswerBudget {
    Milliseconds search{0};
    Milliseconds grace{0};
    // The last moment an answer keeps within the manager's own limit (the turn's time or
    // what is left of the match, less half the margin) and within the move's share of the
    // match or 50 ms, whichever is longer; 0 when the manager sets no limit still to come.
    // Beyond `search` and `grace`, a fallback may take until then.
    Milliseconds latest{0};
};

// The budget of the next move, or nothing when the manager sets no limit. `emptySquares`
// estimates how many moves are left in the match when its time is shared among them.
std::optional<AnswerBudget> BudgetForMove(const TimeControl& limits, int emptySquares);

// The bytes the search's tables may take: well within max_memory once the process's own
// footprint is counted, never more than the search takes by default; 0 (that default) when
// the manager sets no limit.
std::size_t TableBytes(const TimeControl& limits, std::size_t footprint);

// The process's resident memory now, in bytes; 0 when it cannot be read.
std::size_t ResidentBytes();

} // namespace brain
