// Fits the evaluation's worths (search/pattern_table.h) to the results of recorded games:
// every position of a game, with no four on the board, is a sample whose answer is the
// result for the side to move (1 a win, 0 a loss, 1/2 a draw), and the worths are chosen
// so that a logistic curve of the evaluation predicts the answers best (least squares).
// The curve's scale is fitted first, to the worths in use, and then held.
//
//   fit_evaluation [--epochs N] [--rate R] games.sgf...
//
// The records are game records as notation/ reads them, SGF collections as tournament
// managers write them (many games to a file, RE the result) among them. A game the reader
// refuses is told and left out, and so is one whose record states no result; how many
// were left out is printed. A fifth of the games, chosen by their number, are held back to
// show whether the fit only learns its own samples. Prints the worths to paste into
// search/pattern_table.h and search/shape_worths.h.
#include "evaluation_features.h"
#include "game_notation.h"
#include "line_board.h"
#include "pattern_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace search;
using namespace fit;

struct Sample {
    // The features that are not zero, by index: most shapes and pairs never occur in a
    // position.
    std::vector<std::pair<int, float>> features;
    float result = 0.5f;
    bool heldBack = false;
};

// The games with a result, and how many the files held that are left out.
struct Games {
    std::vector<notation::ReadResult> read;
    int refused = 0;  // the reader's refusals, each told on the standard error
    int unstated = 0; // read, but with no result (RE missing, "?", "Void")
};

void ReadGames(const char* path, Games& games) {
    for (notation::ReadResult& game : notation::ReadRecordsFile(path)) {
        if (!game.Ok) {
            std::fprintf(stderr, "%s: %s\n", path, game.Error.c_str());
            ++games.refused;
        } else if (game.Result == notation::Outcome::Unstated) {
            ++games.unstated;
        } else {
            games.read.push_back(std::move(game));
        }
    }
}

std::vector<Sample> SamplesOf(const std::vector<notation::ReadResult>& games) {
    std::vector<Sample> samples;
    for (std::size_t g = 0; g < games.size(); ++g) {
        const GameMoves& game = games[g].Game;
        const notation::Outcome result = games[g].Result;
        Position start;
        start.size = game.Size;
        start.winLength = game.WinLength;
        start.rule = game.ExactLength ? Rule::ExactLength : Rule::LengthOrMore;
        start.cells.assign(static_cast<std::size_t>(game.Size * game.Size), search::Empty);
        for (const SetupStone& stone : game.Setup) {
            start.cells[static_cast<std::size_t>(SquareIndex(stone.X, stone.Y, game.Size))] =
                static_cast<std::uint8_t>(SideOf(stone.Side));
        }
        LineBoard board;
        if (!board.Setup(start)) {
            continue;
        }
        for (std::size_t i = 0; i < game.Moves.size(); ++i) {
            const GameMove& move = game.Moves[i];
            if (!move.IsSkip()) {
                board.Play(SquareIndex(move.X, move.Y, game.Size), SideOf(move.Side));
            }
            const Side side = Opponent(move.Side);
            // The opening's stones, and the last moves, where the result is already plain.
            if (i < 5 || i + 3 >= game.Moves.size()) {
                continue;
            }
            if (board.HasWinningSquare(side) || board.HasWinningSquare(Opponent(side))) {
                continue;
            }
            Sample sample;
            const std::vector<float> all = EvaluationFeatures(board, side);
            for (int k = 0; k < FeatureCount; ++k) {
                if (all[static_cast<std::size_t>(k)] != 0) {
                    sample.features.emplace_back(k, all[static_cast<std::size_t>(k)]);
                }
            }
            const notation::Outcome won =
                side == Crosses ? notation::Outcome::CrossesWon : notation::Outcome::NoughtsWon;
            sample.result = result == notation::Outcome::Drawn ? 0.5f : result == won ? 1.0f : 0.0f;
            sample.heldBack = g % 5 == 0;
            samples.push_back(std::move(sample));
        }
    }
    return samples;
}

double Predict(const Sample& s, const std::vector<double>& w, double scale) {
    double e = 0;
    for (const auto& [k, count] : s.features) {
        e += w[static_cast<std::size_t>(k)] * count;
    }
    return 1.0 / (1.0 + std::exp(-e / scale));
}

// Shape 0, a square on whose lines the stone builds nothing, is the shapes' reference: its
// worth stays 0, since the worths of Dead and Open lines already tell what it is worth.
bool IsReference(std::size_t feature) {
    return feature < 2 * PerTurn && feature % PerTurn == ShapesAt;
}

// The samples are summed in a fixed number of parts, each on a thread of its own and then
// in their order, so that a fit gives the same worths on any machine.
constexpr std::size_t Parts = 16;

template <typename F> void ForEachPart(std::size_t count, F f) {
    std::vector<std::thread> threads;
    for (std::size_t part = 0; part < Parts; ++part) {
        threads.emplace_back(
            [=, &f] { f(part, count * part / Parts, count * (part + 1) / Parts); });
    }
    for (std::thread& t : threads) {
        t.join();
    }
}

double Error(const std::vector<Sample>& samples, const std::vector<double>& w, double scale,
             bool heldBack) {
    std::vector<double> sums(Parts, 0.0);
    std::vector<long> counts(Parts, 0);
    ForEachPart(samples.size(), [&](std::size_t part, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const Sample& s = samples[i];
            if (s.heldBack == heldBack) {
                const double miss = s.result - Predict(s, w, scale);
                sums[part] += miss * miss;
                ++counts[part];
            }
        }
    });
    double sum = 0;
    long n = 0;
    for (std::size_t part = 0; part < Parts; ++part) {
        sum += sums[part];
        n += counts[part];
    }
    return n == 0 ? 0.0 : sum / static_cast<double>(n);
}

void PrintWorths(const std::vector<double>& w) {
    // The worth at index `at` of a turn's features (the waiting side's are negated).
    const auto worth = [&](int turn, int at) {
        const double sign = turn == 0 ? 1.0 : -1.0;
        return std::lround(sign * w[static_cast<std::size_t>(turn * PerTurn + at)]);
    };
    const auto list = [&](int turn, int from, int count) {
        std::string out;
        for (int i = 0; i < count; ++i) {
            out += (i ? ", " : "") + std::to_string(worth(turn, from + i));
        }
        return out;
    };
    std::printf("pattern_table.h:\n    std::array<Worths, 2> worths{{\n");
    for (int turn = 0; turn < 2; ++turn) {
        std::printf("        {{%s},\n         {%s},\n         {%s}},\n",
                    list(turn, 0, LinePatternCount).c_str(),
                    list(turn, ThreatsAt, SquareThreatCount).c_str(),
                    list(turn, PairsAt, PatternPairCount).c_str());
    }
    std::printf("    }};\n    int doubleThreeToMove = %ld;\n", std::lround(w[FeatureCount - 1]));
    std::printf("shape_worths.h:\n");
    for (int turn = 0; turn < 2; ++turn) {
        std::printf("    {{\n");
        for (int i = 0; i < ShapeCount; i += 10) {
            std::printf("        %s,\n",
                        list(turn, ShapesAt + i, std::min(10, ShapeCount - i)).c_str());
        }
        std::printf("    }},\n");
    }
}

} // namespace

int main(int argc, char** argv) {
    int epochs = 2000;
    double rate = 1.0;
    Games games;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--epochs" && a + 1 < argc) {
            epochs = std::atoi(argv[++a]);
        } else if (arg == "--rate" && a + 1 < argc) {
            rate = std::atof(argv[++a]);
        } else {
            ReadGames(argv[a], games);
        }
    }
    const std::vector<Sample> samples = SamplesOf(games.read);
    std::fprintf(stderr, "%zu positions of %zu games\n", samples.size(), games.read.size());
    if (games.refused + games.unstated > 0) {
        std::fprintf(stderr, "left out: %d games refused, %d without a result\n", games.refused,
                     games.unstated);
    }
    if (samples.empty()) {
        return 1;
    }
    std::vector<double> w = WeightsInUse();
    double scale = 20;
    double best = Error(samples, w, scale, false);
    for (double k = 20; k < 5000; k *= 1.05) {
        if (const double e = Error(samples, w, k, false); e < best) {
            best = e;
            scale = k;
        }
    }
    std::fprintf(stderr, "in use: scale %.0f, error %.5f (held back %.5f)\n", scale, best,
                 Error(samples, w, scale, true));
    // Adam: each weight's step follows its own gradient's running size, since the counts
    // of common and rare patterns differ by orders of magnitude.
    std::vector<double> mean(FeatureCount, 0.0);
    std::vector<double> square(FeatureCount, 0.0);
    for (int epoch = 1; epoch <= epochs; ++epoch) {
        std::vector<std::vector<double>> parts(Parts, std::vector<double>(FeatureCount, 0.0));
        std::vector<long> counts(Parts, 0);
        ForEachPart(samples.size(), [&](std::size_t part, std::size_t from, std::size_t to) {
            std::vector<double>& sum = parts[part];
            for (std::size_t i = from; i < to; ++i) {
                const Sample& s = samples[i];
                if (s.heldBack) {
                    continue;
                }
                const double p = Predict(s, w, scale);
                const double g = -2 * (s.result - p) * p * (1 - p) / scale;
                for (const auto& [k, count] : s.features) {
                    sum[static_cast<std::size_t>(k)] += g * count;
                }
                ++counts[part];
            }
        });
        std::vector<double> gradient(FeatureCount, 0.0);
        long n = 0;
        for (std::size_t part = 0; part < Parts; ++part) {
            for (std::size_t i = 0; i < gradient.size(); ++i) {
                gradient[i] += parts[part][i];
            }
            n += counts[part];
        }
        for (std::size_t i = 0; i < gradient.size(); ++i) {
            if (IsReference(i)) {
                continue;
            }
            const double g = gradient[i] / static_cast<double>(n);
            mean[i] = 0.9 * mean[i] + 0.1 * g;
            square[i] = 0.999 * square[i] + 0.001 * g * g;
            const double m = mean[i] / (1 - std::pow(0.9, epoch));
            const double v = square[i] / (1 - std::pow(0.999, epoch));
            w[i] -= rate * m / (std::sqrt(v) + 1e-12);
        }
        if (epoch % 250 == 0 || epoch == epochs) {
            std::fprintf(stderr, "epoch %d: error %.5f (held back %.5f)\n", epoch,
                         Error(samples, w, scale, false), Error(samples, w, scale, true));
        }
    }
    PrintWorths(w);
    return 0;
}
