#pragma once

#include "line_board.h"
#include "pattern_table.h"

#include <vector>

// What the evaluation counts in a position, as the fit of its worths sees it: for the side
// to move and then for the side waiting, how many empty squares hold each line pattern
// (per direction), each threat, each pair of patterns and each shape, and last whether the
// mover's double three stands against no four. The dot product of these counts with
// WeightsInUse() is the evaluation before its clamp.
namespace fit {

// Where each kind of count begins within a turn's.
constexpr int ThreatsAt = search::LinePatternCount;
constexpr int PairsAt = ThreatsAt + search::SquareThreatCount;
constexpr int ShapesAt = PairsAt + search::PatternPairCount;
constexpr int PerTurn = ShapesAt + search::ShapeCount;
constexpr int FeatureCount = 2 * PerTurn + 1;

// Counts the side's patterns, threats, pairs and shapes over the empty squares into f.
inline void CountSide(const search::LineBoard& board, Side side, float* f) {
    using namespace search;
    for (int sq = 0; sq < board.SquareCount(); ++sq) {
        if (!board.IsEmpty(sq)) {
            continue;
        }
        LinePattern four[4];
        for (int d = 0; d < 4; ++d) {
            four[d] = board.Pattern(side, d, sq);
            f[static_cast<int>(four[d])] += 1;
        }
        f[ThreatsAt + static_cast<int>(board.ThreatAt(side, sq))] += 1;
        f[ShapesAt + ShapeOf(four)] += 1;
        for (int d = 0; d < 4; ++d) {
            for (int e = d + 1; e < 4; ++e) {
                const PatternPair p = detail::PairOf(four[d], four[e]);
                if (p != PatternPair::None) {
                    f[PairsAt + static_cast<int>(p)] += 1;
                }
            }
        }
    }
}

// The features of the position for `side` to move.
inline std::vector<float> EvaluationFeatures(const search::LineBoard& board, Side side) {
    std::vector<float> f(FeatureCount, 0.0f);
    CountSide(board, side, f.data());
    CountSide(board, Opponent(side), f.data() + PerTurn);
    f[FeatureCount - 1] = board.ThreatCount(side, search::SquareThreat::DoubleThree) > 0 &&
                                  !board.HasThreat(Opponent(side), search::SquareThreat::Four)
                              ? 1.0f
                              : 0.0f;
    return f;
}

// The worths in use, as weights of the features: the waiting side's against the mover.
inline std::vector<double> WeightsInUse() {
    using namespace search;
    std::vector<double> w(FeatureCount, 0.0);
    for (int turn = 0; turn < 2; ++turn) {
        const Worths& worths = Patterns.worths[static_cast<std::size_t>(turn)];
        const double sign = turn == 0 ? 1.0 : -1.0;
        double* out = w.data() + turn * PerTurn;
        for (int i = 0; i < LinePatternCount; ++i) {
            out[i] = sign * worths.line[static_cast<std::size_t>(i)];
        }
        for (int i = 0; i < SquareThreatCount; ++i) {
            out[ThreatsAt + i] = sign * worths.combination[static_cast<std::size_t>(i)];
        }
        for (int i = 0; i < PatternPairCount; ++i) {
            out[PairsAt + i] = sign * worths.pair[static_cast<std::size_t>(i)];
        }
        for (int i = 0; i < ShapeCount; ++i) {
            out[ShapesAt + i] =
                sign * ShapeWorths[static_cast<std::size_t>(turn)][static_cast<std::size_t>(i)];
        }
    }
    w[FeatureCount - 1] = Patterns.doubleThreeToMove;
    return w;
}

} // namespace fit
