// Figures for the searching player: nodes per second and the depth reached in one second
// by the strongest level, on an empty, a middle and a late 16 x 16 board, five in a row
// (from a fresh table, and from one kept from the search two moves before), and
// how long each strength takes to answer in the game.
#include "player.h"
#include "transposition_table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>

namespace {

// The first `stones` moves of a game the searching player played against an outside engine
// (16 x 16, five or more): none, a middle game of 30 stones and a late one of 70.
const char* const Game =
    "9,8 9,5 7,5 10,6 11,7 10,5 10,4 11,6 12,7 11,5 12,5 9,7 8,8 9,6 8,6 11,4 12,3 8,5 9,4 "
    "12,4 13,3 11,3 11,2 7,4 6,3 10,8 10,7 13,4 15,4 11,9 8,7 10,9 12,10 13,7 13,5 8,10 10,10 "
    "9,9 8,9 7,10 7,11 9,10 6,10 8,11 7,12 9,12 10,13 8,12 9,11 11,12 8,13 12,6 13,6 14,8 15,9 "
    "11,8 13,8 10,11 6,13 6,11 7,13 9,13 7,14 7,15 11,11 14,9 5,13 4,13 5,12 4,11";

search::Position Board(int stones) {
    search::Position p;
    p.cells.assign(256, search::Empty);
    std::istringstream in(Game);
    std::string square;
    for (int i = 0; i < stones && in >> square; ++i) {
        const auto comma = square.find(',');
        const int x = std::stoi(square.substr(0, comma));
        const int y = std::stoi(square.substr(comma + 1));
        p.cells[static_cast<std::size_t>(y * 16 + x)] = static_cast<std::uint8_t>(1 + i % 2);
    }
    p.sideToMove = 1 + stones % 2;
    return p;
}

void SearchOneSecond(benchmark::State& state) {
    const search::Position p = Board(static_cast<int>(state.range(0)));
    std::uint64_t nodes = 0;
    int depth = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const search::Outcome o = search::ChooseMove(
            p, search::MaxLevel, search::Limits{std::chrono::milliseconds(1000), 0, 0}, {}, 1);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        nodes += o.nodes;
        depth = o.depth;
        benchmark::DoNotOptimize(o.move);
    }
    state.counters["nps"] = benchmark::Counter(static_cast<double>(nodes) / seconds);
    state.counters["depth"] = depth;
}
// Stones on the board: none (the centre at once), one, a middle game, a late one.
BENCHMARK(SearchOneSecond)
    ->Arg(0)
    ->Arg(1)
    ->Arg(30)
    ->Arg(70)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The same second with the table kept from the search of the position two moves before,
// as in a game.
void SearchOneSecondKept(benchmark::State& state) {
    const int stones = static_cast<int>(state.range(0));
    int depth = 0;
    for (auto _ : state) {
        search::TranspositionTable table(0);
        search::Limits limits{std::chrono::milliseconds(1000), 0, 0, &table};
        search::ChooseMove(Board(stones - 2), search::MaxLevel, limits, {}, 1);
        const search::Outcome o =
            search::ChooseMove(Board(stones), search::MaxLevel, limits, {}, 1);
        depth = o.depth;
        benchmark::DoNotOptimize(o.move);
    }
    state.counters["depth"] = depth;
}
BENCHMARK(SearchOneSecondKept)->Arg(30)->Arg(70)->Iterations(1)->Unit(benchmark::kMillisecond);

// How long each strength takes to answer with the game's budget (LimitsForLevel), on the
// middle and the late board: the longest of a few answers.
void AnswerAtLevel(benchmark::State& state) {
    const Strength level = Strength::FromNumber(state.range(0)).value();
    const search::Position p = Board(static_cast<int>(state.range(1)));
    double longest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const search::Outcome o =
            search::ChooseMove(p, level, search::LimitsForLevel(level), {}, 1);
        longest = std::max(
            longest,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(o.move);
    }
    state.counters["longest_ms"] = longest * 1000;
}
BENCHMARK(AnswerAtLevel)
    ->ArgsProduct({{1, 2, 3, 4}, {30, 70}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
