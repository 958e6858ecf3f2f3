#include "line_board.h"
#include "line_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

// The rule of a winning line lives in more than one form, each fast where it is used: the
// engine's scan of its 16 x 16 board, and the search board's line patterns with its count
// of lines, kept move by move. Random games on every board size, winning length and rule
// compare them after every move with a plain scan of the runs written here (the board's
// debug checks watching every move as well).
namespace {

using search::LineBoard;
using search::Position;
using search::Rule;

struct Game {
    int size = 0;
    int length = 0;
    bool exact = false;
    std::vector<std::uint8_t> cells;

    bool Owns(int x, int y, Side side) const {
        return x >= 0 && x < size && y >= 0 && y < size &&
               cells[static_cast<std::size_t>(y * size + x)] == side;
    }
    // The side's unbroken run through (x, y), counting (x, y) as the side's, along the
    // direction (dx, dy) both ways.
    int Run(int x, int y, int dx, int dy, Side side) const {
        int run = 1;
        for (int k = 1; Owns(x + k * dx, y + k * dy, side); ++k) {
            ++run;
        }
        for (int k = 1; Owns(x - k * dx, y - k * dy, side); ++k) {
            ++run;
        }
        return run;
    }
    bool Wins(int run) const { return exact ? run == length : run >= length; }
    // A stone of the side on (x, y) makes a line through it.
    bool LineThrough(int x, int y, Side side) const {
        static constexpr int Steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
        for (const auto& s : Steps) {
            if (Wins(Run(x, y, s[0], s[1], side))) {
                return true;
            }
        }
        return false;
    }
    bool HasLine(Side side) const {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (Owns(x, y, side) && LineThrough(x, y, side)) {
                    return true;
                }
            }
        }
        return false;
    }
    std::vector<int> WinningSquares(Side side) const {
        std::vector<int> out;
        for (int sq = 0; sq < size * size; ++sq) {
            if (cells[static_cast<std::size_t>(sq)] == search::Empty &&
                LineThrough(sq % size, sq / size, side)) {
                out.push_back(sq);
            }
        }
        return out;
    }
};

std::vector<int> Listed(const search::SquareSet& set) {
    std::vector<int> out;
    set.ForEach([&](int sq) { out.push_back(sq); });
    return out;
}

// The engine's verdict on the same squares: the side of a run of the winning length or
// more, 0 for none. Only its own board and rule.
int EngineWinner(const Game& g) {
    BoardCells board{};
    for (int sq = 0; sq < SquareCount; ++sq) {
        board[sq / BoardSize][sq % BoardSize] = g.cells[static_cast<std::size_t>(sq)];
    }
    Run run;
    const int winner = FindWinner(board, g.length, run);
    if (winner != 0) {
        EXPECT_GE(run.length, g.length);
        EXPECT_EQ(run.side, winner);
    }
    return winner;
}

// Each side builds toward a line of its own: a window of the winning length, or of one
// more, along a direction, filled in a random order, so that lines, runs one short and, under
// the exact rule, overlines come up on every length. A window the other side or a blocked
// square spoils, or a full one, gives way to a new one; now and then a move goes anywhere.
struct Builder {
    int x = 0;
    int y = 0;
    int d = 0;
    int extra = 0; // the window's squares beyond the winning length

    int Move(const Game& g, Side side, std::mt19937& random) {
        for (int tries = 0; tries < 20 && random() % 5 != 0; ++tries) {
            std::vector<int> open;
            bool spoilt = false;
            for (int i = 0; i < g.length + extra && !spoilt; ++i) {
                const int cx = x + i * LineStep[d][0];
                const int cy = y + i * LineStep[d][1];
                const int sq = cy * g.size + cx;
                spoilt = !IsInside(cx, cy, g.size) ||
                         (g.cells[static_cast<std::size_t>(sq)] != search::Empty &&
                          !g.Owns(cx, cy, side));
                if (!spoilt && g.cells[static_cast<std::size_t>(sq)] == search::Empty) {
                    open.push_back(sq);
                }
            }
            if (!spoilt && !open.empty()) {
                return open[random() % open.size()];
            }
            x = static_cast<int>(random() % static_cast<unsigned>(g.size));
            y = static_cast<int>(random() % static_cast<unsigned>(g.size));
            d = static_cast<int>(random() % 4);
            extra = static_cast<int>(random() % 2);
        }
        std::vector<int> empty;
        for (int sq = 0; sq < g.size * g.size; ++sq) {
            if (g.cells[static_cast<std::size_t>(sq)] == search::Empty) {
                empty.push_back(sq);
            }
        }
        return empty.empty() ? -1 : empty[random() % empty.size()];
    }
};

class WinRule : public testing::TestWithParam<std::tuple<int, Rule>> {};

TEST_P(WinRule, EveryFormGivesTheSameVerdictAfterEveryMove) {
    const LineBoard::EveryChangeChecked checked;
    const auto [size, rule] = GetParam();
    for (int length = MinWinLength; length <= std::min(MaxWinLength, size); ++length) {
        // Blocked squares on every other length, never on the engine's own board and rule.
        const bool engineRule = size == BoardSize && rule == Rule::LengthOrMore;
        {
            const int blocked = engineRule || length % 2 == 0 ? 0 : 3;
            Game g{size, length, rule == Rule::ExactLength,
                   std::vector<std::uint8_t>(static_cast<std::size_t>(size * size), search::Empty)};
            std::mt19937 random(static_cast<unsigned>(size * 1000 + length * 10 + blocked));
            for (int i = 0; i < blocked; ++i) {
                g.cells[random() % g.cells.size()] = search::Blocked;
            }
            Position p;
            p.size = size;
            p.winLength = length;
            p.rule = rule;
            p.cells = g.cells;
            LineBoard board;
            ASSERT_TRUE(board.Setup(p));
            bool over = false;
            Side side = Crosses;
            Builder builders[2];
            for (int move = 0; !over && move < size * size / 2; ++move) {
                const int sq = builders[SideIndex(side)].Move(g, side, random);
                if (sq < 0) {
                    break;
                }
                board.Play(sq, side);
                g.cells[static_cast<std::size_t>(sq)] = static_cast<std::uint8_t>(side);
                const std::string where = "length " + std::to_string(length) + ", " +
                                          std::to_string(blocked) + " blocked, move " +
                                          std::to_string(move) + " on " + std::to_string(sq);
                int winner = 0;
                for (const Side s : BothSides) {
                    const bool line = g.HasLine(s);
                    ASSERT_EQ(board.HasLine(s), line) << where << ", side " << s;
                    winner = line ? s : winner;
                    const std::vector<int> wins = g.WinningSquares(s);
                    ASSERT_EQ(Listed(board.SquaresWith(s, search::SquareThreat::Five)), wins)
                        << where << ", side " << s;
                    ASSERT_EQ(board.HasWinningSquare(s), !wins.empty()) << where;
                }
                if (engineRule) {
                    ASSERT_EQ(EngineWinner(g), winner) << where;
                }
                over = winner != 0;
                side = Opponent(side);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, WinRule,
                         testing::Combine(testing::Range(search::MinBoardSize,
                                                         search::MaxBoardSize + 1),
                                          testing::Values(Rule::LengthOrMore, Rule::ExactLength)),
                         [](const testing::TestParamInfo<std::tuple<int, Rule>>& info) {
                             return std::to_string(std::get<0>(info.param)) + "x" +
                                    std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == Rule::ExactLength ? "_exact"
                                                                                  : "_or_more");
                         });

} // namespace
