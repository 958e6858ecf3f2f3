// Finds a sequence of crosses' moves that beats the computer's noughts under the default
// options (a person plays crosses and moves first, winning length 5). Once a cross is on
// the board the computer's choice is a fixed function of the position, so a sequence
// found here wins the same way in the game; the end-to-end test replays the one printed.
//
// The search is a depth-first search by iterative deepening over the crosses' moves next
// to their own stones, the most promising first. A branch in which the computer would
// fall back to a random square is dropped, as is one in which noughts win.
//
// Usage: find_win [MAX_MOVES [FIRST_X FIRST_Y]]; prints the crosses' squares and the
// computer's answers as columns and rows counted from 0, or exits with 1.
#include "computer_player.h"
#include "game_record.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr int WinLength = 5;
constexpr int Branching = 7;

struct Square {
    int x;
    int y;
};

struct Line {
    std::vector<Square> crosses;
    std::vector<Square> noughts;
};

void CopyBoard(const TkvDat& game, BoardCells& board) {
    for (int y = 0; y < BoardSize; ++y) {
        for (int x = 0; x < BoardSize; ++x) {
            board[y][x] = static_cast<std::uint8_t>(game.GetCell(y, x));
        }
    }
}

// Plays the crosses' moves of the line from an empty board and lets the computer answer
// each one as the game does. Answers the game's result after the last move (1 crosses
// won, 0 undecided) and fills in the computer's answers; -1 when the line cannot be
// played as written, noughts win, or the computer would move at random.
int Replay(const std::vector<Square>& crosses, std::vector<Square>& noughts) {
    TkvDat game; // default options: a person plays crosses, crosses first, length 5
    noughts.clear();
    for (const Square& s : crosses) {
        if (!game.PlaceMove(s.y, s.x)) {
            return -1;
        }
        const int result = game.GameResult();
        if (result == Crosses) {
            return Crosses;
        }
        if (result != 0) {
            return -1;
        }
        BoardCells board;
        CopyBoard(game, board);
        int x = 0;
        int y = 0;
        if (!FindComputerMove(board, Noughts, WinLength, x, y)) {
            return -1;
        }
        game.ComputerMove();
        if (game.GetCell(y, x) != Noughts) {
            return -1;
        }
        noughts.push_back({x, y});
        if (game.GameResult() != 0) {
            return -1;
        }
    }
    return 0;
}

// The longest line of crosses through (x, y), were a cross played there, plus a little
// for every other direction in which it joins crosses: lines first, then forks.
int Promise(const BoardCells& board, int x, int y) {
    static constexpr int Steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    int best = 0;
    int joined = 0;
    for (const auto& step : Steps) {
        int run = 1;
        int open = 0;
        for (const int sign : {1, -1}) {
            int qx = x + sign * step[0];
            int qy = y + sign * step[1];
            while (IsInside(qx, qy) && board[qy][qx] == Crosses) {
                ++run;
                qx += sign * step[0];
                qy += sign * step[1];
            }
            if (IsInside(qx, qy) && board[qy][qx] == 0) {
                ++open;
            }
        }
        const int score = run * 4 + open;
        best = std::max(best, score);
        if (run > 1) {
            joined += score;
        }
    }
    return best * 8 + joined;
}

// The empty squares next to a cross, the most promising first.
std::vector<Square> Candidates(const std::vector<Square>& crosses,
                               const std::vector<Square>& noughts) {
    BoardCells board{};
    for (const Square& s : crosses) {
        board[s.y][s.x] = Crosses;
    }
    for (const Square& s : noughts) {
        board[s.y][s.x] = Noughts;
    }
    std::vector<std::pair<int, Square>> scored;
    for (int y = 0; y < BoardSize; ++y) {
        for (int x = 0; x < BoardSize; ++x) {
            if (board[y][x] != 0) {
                continue;
            }
            bool near = false;
            for (const Square& s : crosses) {
                near = near || (std::abs(s.x - x) <= 1 && std::abs(s.y - y) <= 1);
            }
            if (near) {
                scored.push_back({Promise(board, x, y), {x, y}});
            }
        }
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Square> result;
    for (const auto& [score, square] : scored) {
        if (result.size() == Branching) {
            break;
        }
        result.push_back(square);
    }
    return result;
}

bool Search(std::vector<Square>& crosses, int movesLeft, Line& found) {
    std::vector<Square> noughts;
    const int result = Replay(crosses, noughts);
    if (result == Crosses) {
        found = {crosses, noughts};
        return true;
    }
    if (result != 0 || movesLeft == 0) {
        return false;
    }
    for (const Square& next : Candidates(crosses, noughts)) {
        crosses.push_back(next);
        if (Search(crosses, movesLeft - 1, found)) {
            return true;
        }
        crosses.pop_back();
    }
    return false;
}

void Print(const char* label, const std::vector<Square>& squares) {
    std::printf("%s", label);
    for (const Square& s : squares) {
        std::printf(" %d,%d", s.x, s.y);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    const int maxMoves = argc > 1 ? std::atoi(argv[1]) : 12;
    const Square first = argc > 3 ? Square{std::atoi(argv[2]), std::atoi(argv[3])} : Square{7, 7};
    if (maxMoves < 1 || !IsInside(first.x, first.y)) {
        std::fprintf(stderr, "usage: find_win [MAX_MOVES [FIRST_X FIRST_Y]]\n");
        return 2;
    }
    for (int moves = WinLength; moves <= maxMoves; ++moves) {
        std::vector<Square> crosses{first};
        Line found;
        if (Search(crosses, moves - 1, found)) {
            Print("crosses:", found.crosses);
            Print("noughts:", found.noughts);
            return 0;
        }
    }
    std::fprintf(stderr, "no win within %d crosses' moves\n", maxMoves);
    return 1;
}
