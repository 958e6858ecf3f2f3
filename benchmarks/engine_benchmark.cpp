// Figures for the engine: the computer's move on boards of several fillings, the game
// result, and a whole computer-against-itself game.
#include "computer_player.h"
#include "game_record.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

// Plays `stones` moves of the computer against itself from a fixed seed, stopping early
// should the game be decided; the position is then copied out.
void Position(int stones, BoardCells& out) {
    SeedRandom(7);
    TkvDat game;
    while (game.GetMoveCount() < stones && game.GameResult() == 0) {
        game.ComputerMove();
    }
    // A decided game cannot go on; fill the rest with random stones that make no line.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            out[y][x] = static_cast<std::uint8_t>(game.GetCell(y, x));
        }
    }
    int placed = game.GetMoveCount();
    while (placed < stones) {
        const int y = std::rand() % 16;
        const int x = std::rand() % 16;
        if (out[y][x] == 0) {
            out[y][x] = static_cast<std::uint8_t>(1 + placed % 2);
            Run run;
            if (FindWinner(out, 5, run) != 0) {
                out[y][x] = 0;
                continue;
            }
            ++placed;
        }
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
        SeedRandom(seed++);
        TkvDat game;
        while (game.GameResult() == 0) {
            game.ComputerMove();
        }
        benchmark::DoNotOptimize(game.GetMoveCount());
    }
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
