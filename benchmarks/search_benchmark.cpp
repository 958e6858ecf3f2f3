// Figures for the searching player: nodes per second and the depth reached in one second
// by the strongest level, on an empty, a middle and a late 16 x 16 board, five in a row.
#include "player.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

// A game-like position: `stones` stones spiralling out from the centre, crosses and
// noughts in pairs, so lines of both sides form without a finished one.
search::Position Board(int stones) {
    search::Position p;
    p.cells.assign(256, search::Empty);
    int x = 7;
    int y = 7;
    int placed = 0;
    const int dx[4] = {1, 0, -1, 0};
    const int dy[4] = {0, 1, 0, -1};
    for (int leg = 1, dir = 0; placed < stones; ++leg) {
        for (int twice = 0; twice < 2 && placed < stones; ++twice, dir = (dir + 1) % 4) {
            for (int i = 0; i < leg && placed < stones; ++i) {
                if ((x * 7 + y * 3) % 5 != 0) { // leave gaps
                    p.cells[static_cast<std::size_t>(y * 16 + x)] =
                        static_cast<std::uint8_t>(1 + (placed / 2) % 2);
                    ++placed;
                }
                x += dx[dir];
                y += dy[dir];
            }
        }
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
// Stones on the board: none, a middle game, a late one.
BENCHMARK(SearchOneSecond)
    ->Arg(0)
    ->Arg(1)
    ->Arg(30)
    ->Arg(90)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
