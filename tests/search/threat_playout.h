#pragma once

#include "budget.h"
#include "evaluation.h"
#include "line_board.h"
#include "position_text.h"
#include "renju_rule.h"
#include "threat_search.h"

#include <string>

// Checks a win by threats by playing it out: the attacker plays the move given, and then,
// against every reply of the defender (any empty square), a move that keeps the win (its
// five, the block of the defender's four, or the threat search's next attacking move),
// until the attacker has a line. Replies that leave the attacker two winning squares while
// the defender has none are lost at once and are not played on. Under renju the bound side
// plays no forbidden square, and its line of six or more is no win.
namespace search_test {

class ThreatPlayOut {
public:
    // `threes`: the attacker's later moves come from the search by threes, else by fours.
    ThreatPlayOut(search::LineBoard& board, bool threes) : board_(board), threes_(threes) {}

    // True when `attacker` (1 or 2), to move, wins by playing `first` and going on as said;
    // otherwise Failure() shows the position where the win broke down and why.
    bool Wins(Side attacker, int first) { return Attack(attacker, first, MaxPlies); }
    const std::string& Failure() const { return failure_; }

private:
    static constexpr int MaxPlies = 60;

    bool Fail(Side toMove, const std::string& why) {
        search::Position p;
        p.size = board_.Size();
        p.sideToMove = toMove;
        for (int sq = 0; sq < board_.SquareCount(); ++sq) {
            p.cells.push_back(board_.Cell(sq));
        }
        failure_ = why + BoardText(p);
        return false;
    }

    bool Attack(Side a, int move, int plies) {
        int squares[2];
        if (search::Wins(board_, a, squares, 1) == 1) {
            move = squares[0];
        } else if (const int blocks = search::Wins(board_, Opponent(a), squares, 2); blocks > 0) {
            if (blocks > 1) {
                return Fail(a, "the defender has two winning squares");
            }
            if (move >= 0 && move != squares[0]) {
                return Fail(a, "the attacking move leaves the defender's four open");
            }
            move = squares[0];
        } else if (move < 0) {
            move = search::WinningMove(board_, a);
            if (move < 0) {
                search::Budget budget(0, {}, false, {});
                search::ThreatSearch threats(board_, budget, 400000);
                if (!threats.Find(a, threes_, 16, move)) {
                    return Fail(a, "the attacker has no win left");
                }
            }
        }
        if (!board_.IsEmpty(move)) {
            return Fail(a, "the attacking move " + std::to_string(move) + " is not empty");
        }
        if (search::IsForbidden(board_, a, move)) {
            return Fail(a, "the attacking move " + std::to_string(move) + " is forbidden");
        }
        board_.Play(move, a);
        const bool won = Defend(a, plies - 1);
        board_.Undo();
        return won;
    }

    bool Defend(Side a, int plies) {
        const Side d = Opponent(a);
        if (board_.HasLine(a)) {
            return true;
        }
        if (plies <= 0) {
            return Fail(d, "no five within the plies allowed");
        }
        int squares[2];
        if (search::HasWin(board_, d)) {
            return Fail(d, "the defender wins at once");
        }
        const int wins = search::Wins(board_, a, squares, 2);
        if (wins >= 2) {
            return true;
        }
        for (int r = 0; r < board_.SquareCount(); ++r) {
            if (!board_.IsEmpty(r) || (wins == 1 && r != squares[0]) ||
                search::IsForbidden(board_, d, r)) {
                continue;
            }
            board_.Play(r, d);
            const bool won = Attack(a, -1, plies - 1);
            board_.Undo();
            if (!won) {
                return false;
            }
        }
        return true;
    }

    search::LineBoard& board_;
    bool threes_;
    std::string failure_;
};

} // namespace search_test
