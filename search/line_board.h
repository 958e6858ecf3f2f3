#pragma once

#include "board.h"
#include "line_patterns.h"
#include "player.h"

#include <cstdint>
#include <memory>
#include <vector>

// The searching player's board: the position's squares with the line windows through them
// kept up to date on every move and take-back. A window is a run of `winLength` squares
// along one of the four directions; its counts of each side's stones (and, under the
// exact-length rule, of the stones just outside its two ends) say whether it is still alive
// for a side and how many stones it misses (see pattern_table.h). From the windows the board
// keeps, per side and square:
//   - threat(side, m, sq): alive windows of the side through sq missing m stones (1..3):
//     m = 1 makes sq a winning square, m = 2 a square that makes a four, m = 3 a three;
//   - gain(side, sq): the move-ordering worth of a stone of the side at sq;
//   - the side's window sum (the static evaluation) and its count of windows missing one
//     stone (so "has a winning square" is one comparison) or none (a finished line).
// Beside the windows it keeps, per side, empty square and direction, the line pattern a stone
// there would make (line_patterns.h), what the four directions make together (a
// SquareThreat), how many empty squares hold each SquareThreat, and the side's sum of
// pattern worths (pattern_table.h), the evaluation's ground.
// Squares are indices y * size + x. Stones are played with an explicit side; the caller
// keeps track of whose turn it is. Blocked squares never change.
namespace search {

class LineBoard {
public:
    // Takes the position's squares; false when the position is malformed (size, length,
    // cell count or a cell value out of range), leaving the board empty.
    bool Setup(const Position& position);

    int Size() const { return size_; }
    int WinLength() const { return length_; }
    int SquareCount() const { return size_ * size_; }
    std::uint8_t Cell(int sq) const { return cells_[static_cast<std::size_t>(sq)]; }
    bool IsEmpty(int sq) const { return Cell(sq) == Empty; }
    int Stones() const { return static_cast<int>(moves_.size()) + setupStones_; }
    // Stones within two squares (the candidate region); blocked squares do not count.
    int Near(int sq) const { return near_[static_cast<std::size_t>(sq)]; }

    // side: 1 or 2. Plays an empty square, or takes the last stone back.
    void Play(int sq, int side);
    void Undo();

    std::uint64_t Key() const { return key_; }

    // side index s: 0 crosses, 1 noughts.
    int Threat(int s, int missing, int sq) const {
        return threat_[static_cast<std::size_t>((s * 4 + missing) * squares_ + sq)];
    }
    int Gain(int s, int sq) const { return gain_[static_cast<std::size_t>(s * squares_ + sq)]; }
    long long WindowSum(int s) const { return sum_[s]; }
    bool HasWinningSquare(int s) const { return fours_[s] > 0; }
    bool HasLine(int s) const { return fives_[s] > 0; }
    // The empty squares where side index s wins at once, at most `max` of them.
    int WinningSquares(int s, int* out, int max) const;
    // The bounding box of the stones played or set up, widened by `margin` and clipped:
    //     const auto [x0, y0, x1, y1] = board.Box(2);
    struct Area {
        int x0, y0, x1, y1; // corners, both included
    };
    Area Box(int margin) const;

    // The pattern a stone of side index s on the empty square sq makes along direction d
    // (0 across, 1 down, 2 and 3 the diagonals), and over all four.
    LinePattern Pattern(int s, int d, int sq) const {
        return patterns_[static_cast<std::size_t>((s * squares_ + sq) * 4 + d)];
    }
    SquareThreat ThreatAt(int s, int sq) const {
        return squareThreat_[static_cast<std::size_t>(s * squares_ + sq)];
    }
    // How many empty squares give side index s exactly the threat t, and whether any gives
    // at least `atLeast`.
    int ThreatCount(int s, SquareThreat t) const { return threatCount_[s][static_cast<int>(t)]; }
    bool HasThreat(int s, SquareThreat atLeast) const {
        for (int t = static_cast<int>(atLeast); t < SquareThreatCount; ++t) {
            if (threatCount_[s][t] > 0) {
                return true;
            }
        }
        return false;
    }
    // The sum over empty squares of what the side's stone there would be worth.
    long long PatternSum(int s) const { return patternSum_[s]; }

    // Windows through a square (ids), and the squares of a window.
    const std::vector<int>& WindowsThrough(int sq) const {
        return through_[static_cast<std::size_t>(sq)];
    }
    const int* WindowSquares(int w) const {
        return &windowSquares_[static_cast<std::size_t>(w * length_)];
    }
    // Stones of side index s the window holds, and whether it is alive for s.
    int WindowCount(int w, int s) const { return windows_[static_cast<std::size_t>(w)].n[s]; }
    bool Alive(int w, int s) const;

private:
    struct Window {
        std::uint8_t n[3]{};     // crosses, noughts, blocked inside
        std::uint8_t flank[2]{}; // crosses, noughts just outside either end
    };
    struct Played {
        int sq;
        int box[4];
    };

    void Count(int w, int sign);
    void Place(int sq, int side, int sign);
    // Line patterns: the keys around a changed square, and a square's part in the sums.
    void UpdateKeys(int sq, int side, int sign);
    void Refresh(int s, int sq);
    void Contribute(int s, int sq, int sign);

    int size_ = 0;
    int length_ = 5;
    int squares_ = 0;
    bool exact_ = false;
    int setupStones_ = 0;
    std::vector<std::uint8_t> cells_;
    std::vector<Window> windows_;
    std::vector<int> windowSquares_;
    std::vector<std::vector<int>> through_;  // windows holding the square
    std::vector<std::vector<int>> flanking_; // windows the square sits just outside of
    std::vector<int> threat_;
    std::vector<int> gain_;
    std::vector<int> near_;
    std::vector<Played> moves_;
    long long sum_[2]{};
    int fours_[2]{};
    int fives_[2]{};
    int box_[4]{}; // x0, y0, x1, y1 of the stones; x0 > x1 while there are none
    std::uint64_t key_ = 0;

    std::shared_ptr<LinePatterns> classes_;
    int reach_ = 0;
    std::vector<std::uint64_t> digitWeight_; // 3 to the power of each digit
    std::vector<std::uint64_t> lineKeys_;    // per side, square and direction
    std::vector<LinePattern> patterns_;      // per side, square and direction
    std::vector<SquareThreat> squareThreat_; // per side and square
    int threatCount_[2][SquareThreatCount]{};
    long long patternSum_[2]{};
};

// The Zobrist key of a stone of side index s on square sq (the same for every board).
std::uint64_t StoneKey(int s, int sq);

} // namespace search
