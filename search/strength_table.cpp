#include "strength_table.h"

#include <array>

namespace search {

namespace {

using std::chrono::milliseconds;

// A casual player: its move and the answer, each among a few, a blurred judgement, wins by
// fours nearby.
constexpr StrengthProfile Casual = [] {
    StrengthProfile s;
    s.search.maxDepth = 2;
    s.search.rootWidth = 8;
    s.search.width = 5;
    s.search.narrowWidth = 4;
    s.search.noise = 60;
    s.vcfDepth = 3;
    s.vcfNodes = 2000;
    s.defaultNodes = 20000;
    s.gameTime = milliseconds(60);
    return s;
}();

// The widths of strengths 2 and 3 keep each strength a clear step above the one below it:
// a better evaluation lifts the shallow searches the most, so they narrow when it improves.
constexpr std::array<StrengthProfile, MaxLevel - MinLevel + 1> Profiles = {
    // 1: the one-move rule; where it cannot play, the casual player's search, with no time
    // of its own (the default node budget, or the caller's).
    [] {
        StrengthProfile s = Casual;
        s.oneMoveRule = true;
        s.gameTime = milliseconds(0);
        return s;
    }(),
    // 2
    Casual,
    // 3: stops short of the strongest: shallower, narrower, a little blurred, no chains of
    // threes.
    [] {
        StrengthProfile s;
        s.search.maxDepth = 4;
        s.search.noise = 24;
        s.search.width = 5;
        s.search.narrowWidth = 5;
        s.vcfDepth = 10;
        s.vcfNodes = 20000;
        s.defendVcf = true;
        s.defaultNodes = 300000;
        s.gameTime = milliseconds(250);
        return s;
    }(),
    // 4: the whole search.
    [] {
        StrengthProfile s;
        s.vcfDepth = 16;
        s.vcfNodes = 100000;
        s.defendVcf = true;
        s.vctDepth = 10;
        s.vctNodes = 200000;
        s.defendVct = true;
        s.defaultNodes = 1500000;
        s.gameTime = milliseconds(900);
        s.takesWholeTurn = true;
        // A move's time is its own, so every moment of it is used: an iteration begun late
        // and cut off still keeps a root move that beat the best in full.
        s.search.newIterationBefore = 100;
        return s;
    }(),
};

} // namespace

const StrengthProfile& ProfileOf(Strength strength) {
    return Profiles[static_cast<std::size_t>(strength.Number() - MinLevel)];
}

} // namespace search
