// Figures for the searching player: nodes per second and the depth reached in one second
// by the strongest level, on an empty, a middle and a late 16 x 16 board (positions from a
// fixed self-play game), five in a row.
#include "player.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

// A game-like position: `stones` moves of a quick self-play game from the centre at strength
// 3 with a small node budget (deterministic).
search::Position Board(int stones) {
    search::Position p;
    p.cells.assign(256, search::Empty);
    for (int i = 0; i < stones; ++i) {
        const search::Outcome o =
            search::ChooseMove(p, 3, search::Limits{std::chrono::milliseconds(0), 3000, 0}, {}, 1);
        p.cells[static_cast<std::size_t>(o.move.y * 16 + o.move.x)] =
            static_cast<std::uint8_t>(p.sideToMove);
        p.sideToMove = 3 - p.sideToMove;
    }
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
    ->Arg(20)
    ->Arg(30)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
