#pragma once

#include <cmath>

// The sequential probability ratio test of a match, on wins, losses and draws: the usual
// generalised form of Wald's test, whose log-likelihood ratio of "the first player is
// elo1 stronger" against "elo0 stronger" is, with the mean score s of n games and its
// variance v per game, about n (s1 - s0) (2 s - s0 - s1) / (2 v), s0 and s1 being the
// scores that elo0 and elo1 predict. The test stops when the ratio leaves
// [ln(beta / (1 - alpha)), ln((1 - beta) / alpha)].
namespace gate {

struct Score {
    int wins = 0;
    int losses = 0;
    int draws = 0;
    int Games() const { return wins + losses + draws; }
    double Mean() const { return (wins + 0.5 * draws) / Games(); }
    // The variance of one game's score (1, 0 or 1/2) about the mean.
    double Variance() const {
        const double n = Games();
        const double s = Mean();
        return (wins * (1 - s) * (1 - s) + losses * s * s + draws * (0.5 - s) * (0.5 - s)) / n;
    }
};

// The expected score of a player `elo` stronger.
inline double ScoreOfElo(double elo) {
    return 1 / (1 + std::pow(10.0, -elo / 400));
}
// The elo difference a mean score stands for (infinite at 0 and 1).
inline double EloOfScore(double s) {
    return -400 * std::log10(1 / s - 1);
}

struct Sprt {
    double elo0 = 0;
    double elo1 = 5;
    double alpha = 0.05;
    double beta = 0.05;

    double Lower() const { return std::log(beta / (1 - alpha)); }
    double Upper() const { return std::log((1 - beta) / alpha); }
    // 0 while a side of the match has no game, or every game ended alike.
    double Llr(const Score& score) const {
        const double v = score.Games() > 0 ? score.Variance() : 0;
        if (v <= 0) {
            return 0;
        }
        const double s0 = ScoreOfElo(elo0);
        const double s1 = ScoreOfElo(elo1);
        return score.Games() * (s1 - s0) * (2 * score.Mean() - s0 - s1) / (2 * v);
    }
    // +1: elo1 holds (the change is stronger); -1: elo0 holds; 0: play on.
    int Verdict(const Score& score) const {
        const double llr = Llr(score);
        return llr >= Upper() ? 1 : llr <= Lower() ? -1 : 0;
    }
};

// The elo of a score with its 95% range, from the normal approximation of the mean.
struct EloRange {
    double elo = 0;
    double low = 0;
    double high = 0;
};

inline EloRange EloOf(const Score& score) {
    const double s = score.Mean();
    const double margin = 1.959964 * std::sqrt(score.Variance() / score.Games());
    const auto clamp = [](double v) { return std::fmin(std::fmax(v, 1e-6), 1 - 1e-6); };
    return {EloOfScore(clamp(s)), EloOfScore(clamp(s - margin)), EloOfScore(clamp(s + margin))};
}

} // namespace gate
