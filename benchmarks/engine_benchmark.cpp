// Figures for the engine: the computer's move on boards of several fillings, the game
// result, and a whole computer-against-itself game.
#include "computer_player.h"
#include "game_record.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// A position with `stones` stones and no line of five: squares taken in a fixed shuffled
// order from a full board of XXOO rows, each shifted two squares from the one above.
void Position(int stones, BoardCells& out) {
    std::memset(out, 0, sizeof(BoardCells));
    int order[256];
    for (int i = 0; i < 256; ++i) {
        order[i] = i;
    }
    std::srand(7);
    for (int i = 255; i > 0; --i) {
        std::swap(order[i], order[std::rand() % (i + 1)]);
    }
    for (int i = 0; i < stones; ++i) {
        const int x = order[i] % 16;
        const int y = order[i] / 16;
        out[y][x] = (x + 2 * y) % 4 < 2 ? 1 : 2;
    }
}

void BM_ComputerMove(benchmark::State& state) {
    BoardCells board{};
    Position(static_cast<int>(state.range(0)), board);
    int x = 0;
    int y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindComputerMove(board, 1, 5, x, y));
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_ComputerMove)->Arg(0)->Arg(10)->Arg(60)->Arg(150)->Unit(benchmark::kMicrosecond);

void BM_GameResult(benchmark::State& state) {
    BoardCells board{};
    Position(static_cast<int>(state.range(0)), board);
    Run run;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindWinner(board, 5, run));
    }
}
BENCHMARK(BM_GameResult)->Arg(10)->Arg(60)->Arg(150)->Unit(benchmark::kMicrosecond);

void BM_WholeGame(benchmark::State& state) {
    unsigned seed = 1;
    for (auto _ : state) {
        TkvDat game;
        game.SeedRandom(seed++);
        while (game.GameResult() == 0) {
            game.ComputerMove();
        }
        benchmark::DoNotOptimize(game.GetMoveCount());
    }
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
