#pragma once

#include "kept_table.h"
#include "player.h"
#include "time_control.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// One game of the text protocol that gomoku tournament managers speak: a command a line
// in, reply lines out. The brain's own stones are side 1 and the opponent's side 2; its
// moves come from the search at the strength chosen, within the manager's limits. Under
// renju (the rule's bit 4) it never plays a square forbidden to the first player when it
// is the first player: the one with as many stones as the opponent, or more, when it is
// to move; its search knows the first player's forbidden moves at every node, as either
// player. The search's transposition table is kept from move to move within a game, and a
// new game (START, RECTSTART, RESTART) or a position given whole (BOARD) starts an empty
// one, sized once for the game within the manager's max_memory.
class BrainSession {
public:
    using Clock = std::chrono::steady_clock;
    // What chooses a move: search::ChooseMove, or a stand-in in the tests.
    using Chooser =
        std::function<search::Outcome(const search::Position&, Strength level,
                                      const search::Limits&, std::stop_token, std::uint64_t seed)>;

    // `level` is the strength (INFO level may change it); `seed` the source of the search's
    // seeds, one drawn for every move.
    explicit BrainSession(Strength level = Strength::Strongest(), std::uint64_t seed = 0,
                          Chooser choose = search::ChooseMove);
    // Joins every search still running: each was asked to stop when it missed its move's
    // deadline. One that never stops keeps this waiting; see SettleLateSearches.
    ~BrainSession();
    BrainSession(const BrainSession&) = delete;
    BrainSession& operator=(const BrainSession&) = delete;

    // Handles one input line, read at `received` (a move's time runs from then), and
    // answers the lines to print (often one, sometimes none or two).
    std::vector<std::string> Handle(std::string_view line,
                                    Clock::time_point received = Clock::now());
    // True once END has been read.
    bool Finished() const { return Ended; }
    // Waits until `until` for the searches that missed their deadline (all asked to stop)
    // and joins those that end; true when none is left running.
    bool SettleLateSearches(Clock::time_point until);

private:
    enum class Block { None, Board, Unsupported };

    std::vector<std::string> Command(std::string_view command, std::string_view rest,
                                     Clock::time_point received);
    std::vector<std::string> BlockLine(std::string_view line, Clock::time_point received);
    void Info(std::string_view key, std::string_view value);
    void NewBoard(int size);
    // Forgets what the searches of this game learned.
    void NewTable();
    // Chooses the brain's move, records it and answers it as "x,y" (after a pending
    // message, if any).
    std::vector<std::string> Move(Clock::time_point received);
    // The squares the brain may not play now: renju's for the first player, or none.
    std::vector<int> Forbidden() const;
    // The side renju binds (search::Position::renjuSide): the first player, or 0.
    int RenjuSide() const;
    // The search's move within the budget, or a quick answer of a shallow search when it
    // has none in time (or fails).
    search::Move Think(const search::Position& position, search::Limits limits,
                       Clock::time_point received,
                       const std::optional<brain::AnswerBudget>& budget);

    // A search on a worker of its own, and its answer to come. One that missed its move's
    // deadline (asked to stop), or a quick answer no longer needed, is kept until it has
    // ended.
    struct LateSearch {
        std::thread worker;
        std::future<search::Outcome> answer;
    };
    // Starts `run` on a worker; nothing when no thread can be made.
    static std::optional<LateSearch> Launch(std::function<search::Outcome()> run);
    // Waits for the worker's end: its move, or none when it failed.
    static search::Move Take(LateSearch& running);

    Chooser Choose;
    Strength Level;
    std::uint64_t SeedState;
    int Size = 16;
    std::vector<std::uint8_t> Cells;   // Size * Size, row-major, search::Cell values
    std::vector<std::uint8_t> Pending; // the position being read between BOARD and DONE
    Block Reading = Block::None;
    std::string BlockName; // the unsupported block being read
    int WinLength = 5;
    search::Rule Rule = search::Rule::LengthOrMore;
    bool Renju = false; // the first player's forbidden moves are avoided
    std::string Note;   // a message to send before the next move
    brain::TimeControl Limits;
    // Shared with the search's thread: a search the brain gave up waiting for may still hold
    // the old table after NewTable.
    std::shared_ptr<search::KeptTable> Table;
    std::optional<std::size_t> TableSize; // chosen at the game's first move
    bool Ended = false;
    std::vector<LateSearch> Late;
};

// A seed from the system's source of randomness (never the clock alone).
std::uint64_t RandomSeed();

namespace brain {
// The square played when no search answered in time, found without a search: the side to
// move's five, or else the square that stops the opponent's; then the side to move's square
// of two winning squares at once under the rule (an open four or two fours), or else the
// opponent's; or else the empty square with the most stones around it, the nearest the
// centre of those. Squares whose `allowed` is false are not played; none when no square
// may be played.
std::optional<int> LateSquare(const search::Position& position, const std::vector<bool>& allowed);
} // namespace brain
