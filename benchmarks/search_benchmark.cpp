// Figures for the searching player: nodes per second and the depth reached in one second
// by the strongest level, on an empty, a middle and a late 16 x 16 board, five in a row
// (from a fresh table, and from one kept from the search two moves before), and
// how long each strength takes to answer in the game.
#include "player.h"
#include "recorded_games.h"
#include "transposition_table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

// The first `stones` moves of the 16 x 16 game: none, a middle game of 30 stones and a late
// one of 70.
search::Position Board(int stones) {
    return bench::GamePosition(bench::Game16, stones);
}

// Under renju, the first player (the crosses) bound by its forbidden moves.
search::Position RenjuBoard(int stones) {
    search::Position p = Board(stones);
    p.renjuSide = Crosses;
    return p;
}

void SearchOneSecondOf(benchmark::State& state, const search::Position& p) {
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
void SearchOneSecond(benchmark::State& state) {
    SearchOneSecondOf(state, Board(static_cast<int>(state.range(0))));
}
void SearchOneSecondRenju(benchmark::State& state) {
    SearchOneSecondOf(state, RenjuBoard(static_cast<int>(state.range(0))));
}
// Stones on the board: none (the centre at once), one, a middle game, a late one.
BENCHMARK(SearchOneSecond)
    ->Arg(0)
    ->Arg(1)
    ->Arg(30)
    ->Arg(70)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SearchOneSecondRenju)->Arg(30)->Arg(70)->Iterations(1)->Unit(benchmark::kMillisecond);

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
