#include "computer_player.h"
#include "line_board.h"
#include "player.h"
#include "position_text.h"
#include "transposition_table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

namespace {

using search::Limits;
using search::Position;
using search::Rule;
using namespace std::chrono_literals;

Limits Nodes(std::uint64_t n) {
    return Limits{0ms, n, 0};
}

bool IsLegal(const Position& p, const search::Move& m) {
    return m.x >= 0 && m.x < p.size && m.y >= 0 && m.y < p.size &&
           p.cells[static_cast<std::size_t>(m.y * p.size + m.x)] == search::Empty;
}

// A random 16 x 16 position: `stones` stones, crosses and noughts alternating.
Position RandomPosition(std::mt19937& random, int stones, int length) {
    Position p = search_test::MakePosition(16, length, Rule::LengthOrMore, "", "");
    for (int i = 0; i < stones; ++i) {
        std::size_t sq = 0;
        do {
            sq = random() % p.cells.size();
        } while (p.cells[sq] != search::Empty);
        p.cells[sq] = static_cast<std::uint8_t>(1 + i % 2);
    }
    p.sideToMove = BothSides[stones % 2];
    return p;
}

// Strength 1 is the engine's one-move rule, move for move, random fallback included: the
// same draws of the engine's generator seeded with the search's seed.
TEST(StrengthOne, PlaysTheEnginesMoveOnRandomPositions) {
    std::mt19937 random(2024);
    for (int i = 0; i < 400; ++i) {
        const int length = 5 + static_cast<int>(random() % 12);
        const int stones = static_cast<int>(random() % 240);
        const Position p = RandomPosition(random, stones, length);
        BoardCells board{};
        for (int sq = 0; sq < SquareCount; ++sq) {
            board[sq / BoardSize][sq % BoardSize] = p.cells[static_cast<std::size_t>(sq)];
        }
        const std::uint64_t seed = (static_cast<std::uint64_t>(random()) << 32) | random();
        int x = -1;
        int y = -1;
        SquareRandom squares(seed);
        const bool moved = ChooseComputerSquare(board, p.sideToMove, length, squares, x, y);
        const search::Outcome o = search::ChooseMove(p, 1, Limits{}, std::stop_token{}, seed);
        ASSERT_EQ(o.move.x, moved ? x : -1) << "position " << i;
        ASSERT_EQ(o.move.y, moved ? y : -1) << "position " << i;
    }
}

// Strength 1 may run on several threads at once: each search draws its random squares from
// its own generator, so every answer is the one its seed gives alone. On an empty board
// every answer is a random square.
TEST(StrengthOne, DrawsItsOwnSquaresOnEveryThread) {
    Position empty;
    empty.cells.assign(SquareCount, search::Empty);
    constexpr int Threads = 4;
    constexpr int Searches = 300;
    const auto seedOf = [](int thread, int n) {
        return static_cast<std::uint64_t>(thread) << 32 | static_cast<std::uint64_t>(n);
    };
    std::vector<std::vector<int>> alone(Threads);
    for (int t = 0; t < Threads; ++t) {
        for (int n = 0; n < Searches; ++n) {
            SquareRandom squares(seedOf(t, n));
            const int y = RandomCoordinate(squares);
            const int x = RandomCoordinate(squares);
            alone[t].push_back(y * BoardSize + x);
        }
    }
    std::vector<std::vector<int>> together(Threads);
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < Threads; ++t) {
            threads.emplace_back([&, t] {
                for (int n = 0; n < Searches; ++n) {
                    const search::Move m =
                        search::ChooseMove(empty, 1, Limits{}, {}, seedOf(t, n)).move;
                    together[t].push_back(m.y * BoardSize + m.x);
                }
            });
        }
    }
    EXPECT_EQ(together, alone);
}

// Where the one-move rule cannot play, strength 1 is strength 2.
TEST(StrengthOne, PlaysStrengthTwoOnOtherBoardsAndRules) {
    const Position boards[] = {
        search_test::MakePosition(15, 5, Rule::LengthOrMore, "7,7 8,8", "7,8"),
        search_test::MakePosition(16, 5, Rule::ExactLength, "7,7 8,8", "7,8"),
        search_test::MakePosition(16, 5, Rule::LengthOrMore, "7,7 8,8", "7,8", "9,9"),
    };
    for (const Position& p : boards) {
        const search::Outcome one = search::ChooseMove(p, 1, Nodes(3000), std::stop_token{}, 5);
        const search::Outcome two = search::ChooseMove(p, 2, Nodes(3000), std::stop_token{}, 5);
        EXPECT_TRUE(IsLegal(p, one.move));
        EXPECT_EQ(one.move.x, two.move.x);
        EXPECT_EQ(one.move.y, two.move.y);
        EXPECT_EQ(one.nodes, two.nodes);
    }
}

// The same seed and node budget give the same move, score, depth and node count.
TEST(SearchPlayer, IsDeterministicForASeedAndANodeBudget) {
    std::mt19937 random(7);
    for (int number = 2; number <= search::MaxLevel; ++number) {
        const Strength level = Strength::FromNumber(number).value();
        for (int i = 0; i < 3; ++i) {
            Position p = RandomPosition(random, 8 + 6 * i, 5);
            const search::Outcome a = search::ChooseMove(p, level, Nodes(8000), {}, 42);
            const search::Outcome b = search::ChooseMove(p, level, Nodes(8000), {}, 42);
            EXPECT_TRUE(IsLegal(p, a.move));
            EXPECT_EQ(a.move.x, b.move.x);
            EXPECT_EQ(a.move.y, b.move.y);
            EXPECT_EQ(a.score, b.score);
            EXPECT_EQ(a.depth, b.depth);
            EXPECT_EQ(a.nodes, b.nodes);
            EXPECT_LE(a.nodes, 8000u);
        }
    }
}

// A stop requested from another thread ends a long search promptly with a legal move.
TEST(SearchPlayer, StopsPromptlyWhenCancelledFromAnotherThread) {
    const Position p = search_test::MakePosition(20, 5, Rule::LengthOrMore, "9,9 10,10 11,9 8,11",
                                                 "10,9 9,10 12,8");
    std::stop_source stop;
    search::Outcome o;
    auto started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration took{};
    std::jthread worker([&] {
        o = search::ChooseMove(p, search::MaxLevel, Limits{600s, 0, 0}, stop.get_token(), 3);
        took = std::chrono::steady_clock::now() - started;
    });
    std::this_thread::sleep_for(100ms);
    started = std::chrono::steady_clock::now();
    stop.request_stop();
    worker.join();
    EXPECT_LT(took, 2s);
    EXPECT_TRUE(IsLegal(p, o.move));

    // A stop already requested: still a legal move.
    const search::Outcome at_once =
        search::ChooseMove(p, search::MaxLevel, Limits{600s, 0, 0}, stop.get_token(), 3);
    EXPECT_TRUE(IsLegal(p, at_once.move));
}

// However long the time given, the deadline stays ahead: the search runs until it is
// stopped (an overflowed deadline would end it at once, unsearched).
TEST(SearchPlayer, TheLongestTimesStillSearch) {
    const Position p = search_test::MakePosition(20, 5, Rule::LengthOrMore, "9,9 10,10 11,9 8,11",
                                                 "10,9 9,10 12,8");
    for (const auto time : {search::LongestTime, std::chrono::milliseconds(std::int64_t{1} << 40),
                            std::chrono::milliseconds::max()}) {
        SCOPED_TRACE(time.count());
        std::stop_source stop;
        const auto started = std::chrono::steady_clock::now();
        std::jthread stopper([&] {
            std::this_thread::sleep_for(200ms);
            stop.request_stop();
        });
        const search::Outcome o =
            search::ChooseMove(p, search::MaxLevel, Limits{time, 0, 0}, stop.get_token(), 3);
        EXPECT_GE(std::chrono::steady_clock::now() - started, 150ms);
        EXPECT_TRUE(IsLegal(p, o.move));
    }
}

TEST(SearchPlayer, AnswersNoMoveOnlyWithoutAnEmptySquare) {
    Position full = search_test::MakePosition(5, 5, Rule::ExactLength, "", "");
    for (std::size_t i = 0; i < full.cells.size(); ++i) {
        full.cells[i] = static_cast<std::uint8_t>(i % 7 == 0 ? 3 : 1 + (i / 2) % 2);
    }
    EXPECT_EQ(search::ChooseMove(full, 3, Nodes(1000), {}, 1).move.x, -1);
    full.cells[12] = search::Empty;
    const search::Outcome last = search::ChooseMove(full, 3, Nodes(1000), {}, 1);
    EXPECT_EQ(last.move.x, 2);
    EXPECT_EQ(last.move.y, 2);

    // Only blocked squares and one empty square: no stone to play near.
    Position bare = search_test::MakePosition(5, 5, Rule::LengthOrMore, "", "");
    std::fill(bare.cells.begin(), bare.cells.end(), search::Blocked);
    bare.cells[24] = search::Empty;
    const search::Outcome corner = search::ChooseMove(bare, 4, Nodes(1000), {}, 1);
    EXPECT_EQ(corner.move.x, 4);
    EXPECT_EQ(corner.move.y, 4);

    Position malformed = bare;
    malformed.cells.pop_back();
    EXPECT_EQ(search::ChooseMove(malformed, 4, Nodes(1000), {}, 1).move.x, -1);
}

TEST(SearchPlayer, OpensInTheCentre) {
    for (const int size : {5, 16, 22}) {
        const Position p = search_test::MakePosition(size, 5, Rule::LengthOrMore, "", "");
        const search::Outcome o = search::ChooseMove(p, 4, Nodes(1000), {}, 1);
        EXPECT_LE(std::abs(2 * o.move.x - (size - 1)), 1) << size;
        EXPECT_LE(std::abs(2 * o.move.y - (size - 1)), 1) << size;
    }
}

// A line longer than the board fits nowhere: every square is worth nothing, and the
// answer is still a legal move.
TEST(SearchPlayer, PlaysWhenNoLineFitsTheBoard) {
    const Position p =
        search_test::MakePosition(8, 16, Rule::ExactLength, "3,3 4,4 0,7", "3,4 5,5", "6,6");
    for (const Strength level : EveryStrength) {
        const search::Outcome o = search::ChooseMove(p, level, Nodes(2000), {}, 1);
        EXPECT_TRUE(IsLegal(p, o.move)) << level.Number();
    }
}

// A forbidden square is never the mover's answer: not the winning square, not the block,
// not the search's choice; the other side's stones and squares are untouched by it.
TEST(SearchPlayer, NeverPlaysAForbiddenSquare) {
    // Crosses to move could win at 4,7 or 9,7 (an open four); 4,7 is forbidden.
    Position win = search_test::MakePosition(16, 5, Rule::LengthOrMore, "5,7 6,7 7,7 8,7",
                                             "5,8 6,8 7,8", "", Crosses);
    win.forbidden = {7 * 16 + 4};
    // Noughts to move must block at 7,3; it is forbidden, so any other legal move will do.
    Position block = search_test::MakePosition(16, 5, Rule::LengthOrMore, "7,7 7,6 7,5 7,4",
                                               "8,8 9,9 10,10", "", Noughts);
    block.forbidden = {3 * 16 + 7};
    std::mt19937 random(11);
    for (int number = 1; number <= search::MaxLevel; ++number) {
        const Strength level = Strength::FromNumber(number).value();
        const search::Outcome w = search::ChooseMove(win, level, Nodes(20000), {}, 1);
        EXPECT_EQ(w.move.x, 9) << number;
        EXPECT_EQ(w.move.y, 7) << number;
        const search::Outcome b = search::ChooseMove(block, level, Nodes(20000), {}, 1);
        EXPECT_TRUE(IsLegal(block, b.move)) << number;
        EXPECT_FALSE(b.move.x == 7 && b.move.y == 3) << number;
        for (int i = 0; i < 10; ++i) {
            Position p = RandomPosition(random, 8 + i, 5);
            const search::Outcome first = search::ChooseMove(p, level, Nodes(5000), {}, 2);
            ASSERT_TRUE(IsLegal(p, first.move));
            p.forbidden = {first.move.y * 16 + first.move.x};
            const search::Outcome other = search::ChooseMove(p, level, Nodes(5000), {}, 2);
            EXPECT_TRUE(IsLegal(p, other.move)) << number;
            EXPECT_NE(other.move.y * 16 + other.move.x, p.forbidden[0]) << number;
        }
    }
}

TEST(TranspositionTable, StaysWithinTheMemoryGiven) {
    for (const std::size_t bytes : {std::size_t{0}, std::size_t{15}, std::size_t{16},
                                    std::size_t{100}, std::size_t{1000000}}) {
        search::TranspositionTable table(bytes);
        EXPECT_LE(table.Bytes(), bytes);
        table.Store(12345, 7, 3, 2, search::Bound::Exact);
        const search::TableEntry* e = table.Probe(12345);
        if (table.Bytes() == 0) {
            EXPECT_EQ(e, nullptr);
        } else {
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->score, 7);
            EXPECT_EQ(e->move, 3);
        }
    }
    // A search with almost no memory still plays.
    const Position p = search_test::MakePosition(16, 5, Rule::LengthOrMore, "7,7 8,8", "7,8");
    EXPECT_TRUE(IsLegal(p, search::ChooseMove(p, 4, Limits{0ms, 5000, 1}, {}, 1).move));
}

} // namespace
