#include "review_game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// The score that the smooth scale of the plot puts at three quarters of the way to a win:
// the search's scores of even middle games swing by a few thousand with the side to move.
constexpr double ScoreScale = 3000.0;
// Scores closer to zero than this read as an even position.
constexpr int EvenScore = 500;

int WinnerOf(const std::optional<search::Verdict>& v) {
    return v ? v->winner : 0;
}

// "ход", "хода" or "ходов" after the number n.
const char* MovesWord(int n) {
    const int tens = n % 100;
    const int units = n % 10;
    if (tens >= 11 && tens <= 14) {
        return "ходов";
    }
    if (units == 1) {
        return "ход";
    }
    return units >= 2 && units <= 4 ? "хода" : "ходов";
}

const char* SideGenitive(int side) {
    return side == Noughts ? "ноликов" : "крестиков";
}

} // namespace

ReviewGame::ReviewGame(GameMoves game) : Game(std::move(game)) {
    search::Position p;
    p.size = std::clamp(Game.Size, search::MinBoardSize, search::MaxBoardSize);
    p.winLength = Game.WinLength;
    p.rule = Game.ExactLength ? search::Rule::ExactLength : search::Rule::LengthOrMore;
    p.cells.assign(static_cast<std::size_t>(p.size * p.size), search::Empty);
    const auto inside = [&p](int x, int y) { return IsInside(x, y, p.size); };
    for (const SetupStone& s : Game.Setup) {
        if (inside(s.X, s.Y)) {
            p.cells[static_cast<std::size_t>(s.Y * p.size + s.X)] =
                static_cast<std::uint8_t>(SideOf(s.Side));
        }
    }
    p.sideToMove = SideOf(Game.FirstSide);
    Positions.push_back(p);
    for (std::size_t k = 0; k < Game.Moves.size(); ++k) {
        const GameMove& m = Game.Moves[k];
        // The record says who moved: a skip or a set-up may break the alternation.
        Positions.back().sideToMove = SideOf(m.Side);
        search::Position next = Positions.back();
        if (!m.IsSkip()) {
            if (!inside(m.X, m.Y) ||
                next.cells[static_cast<std::size_t>(m.Y * p.size + m.X)] != search::Empty) {
                Game.Moves.resize(k);
                break;
            }
            next.cells[static_cast<std::size_t>(m.Y * p.size + m.X)] =
                static_cast<std::uint8_t>(next.sideToMove);
        }
        next.sideToMove = Opponent(next.sideToMove);
        Positions.push_back(std::move(next));
    }
}

int ForcedWinner(const ReviewGame& game, const Verdicts& verdicts, std::size_t k) {
    if (const int w = WinnerOf(verdicts[k]); w != 0 || !verdicts[k]) {
        return w;
    }
    // The side that won by force a move ago and still does a move later won by force here:
    // the search of this position looked only at the side to move's chances.
    if (k >= 1 && k + 1 < game.PositionCount()) {
        const int before = WinnerOf(verdicts[k - 1]);
        if (before != 0 && before == game.SideToMove(k - 1) &&
            WinnerOf(verdicts[k + 1]) == before) {
            return before;
        }
    }
    return 0;
}

MoveMark JudgeMove(const ReviewGame& game, const Verdicts& verdicts, std::size_t k) {
    if (k + 1 >= game.PositionCount()) {
        return MoveMark::None;
    }
    const auto known = [&](std::size_t i) { return i >= game.PositionCount() || verdicts[i]; };
    if (!known(k) || !known(k + 1) || !known(k + 2) || (k >= 1 && !known(k - 1))) {
        return MoveMark::None;
    }
    const int mover = game.SideToMove(k);
    const int other = Opponent(mover);
    const search::Verdict& before = *verdicts[k];
    const search::Verdict& after = *verdicts[k + 1];
    if (before.over) {
        return MoveMark::None;
    }
    const auto grade = [](int winMoves) {
        return winMoves > 0 && winMoves <= ShortWinMoves ? MoveMark::Blunder : MoveMark::Mistake;
    };
    const int winnerBefore = ForcedWinner(game, verdicts, k);
    // A forced loss walked into: the opponent wins by force now and did not before.
    if (winnerBefore != other && after.winner == other && !after.over) {
        const MoveMark walked = grade(after.winMoves);
        return winnerBefore == mover ? MoveMark::Blunder : walked;
    }
    // A forced win given up: neither the line made, nor the win kept a move later.
    if (winnerBefore == mover) {
        const bool kept = after.winner == mover ||
                          (k + 2 < game.PositionCount() && WinnerOf(verdicts[k + 2]) == mover);
        if (!kept && k + 2 < game.PositionCount()) {
            return grade(before.winMoves);
        }
    }
    return MoveMark::None;
}

double CrossesValue(const ReviewGame& game, const Verdicts& verdicts, std::size_t k) {
    if (!verdicts[k]) {
        return 0.0;
    }
    const int winner = ForcedWinner(game, verdicts, k);
    if (winner != 0) {
        return winner == Crosses ? 1.0 : -1.0;
    }
    if (verdicts[k]->over) {
        return 0.0;
    }
    const int score = game.SideToMove(k) == Crosses ? verdicts[k]->score : -verdicts[k]->score;
    return std::tanh(static_cast<double>(score) / ScoreScale);
}

std::string VerdictText(const ReviewGame& game, const search::Verdict& v, std::size_t k) {
    if (v.over) {
        if (v.winner == 0) {
            return "Ничья: доска заполнена";
        }
        return std::string("Партия окончена: победили ") +
               (v.winner == Noughts ? "нолики" : "крестики");
    }
    if (v.winner != 0) {
        std::string text = std::string("Выигрыш ") + SideGenitive(v.winner);
        if (v.winMoves > 0) {
            text += " в " + std::to_string(v.winMoves) + " " + MovesWord(v.winMoves);
        }
        return text;
    }
    const int score = game.SideToMove(k) == Crosses ? v.score : -v.score;
    char number[32];
    std::snprintf(number, sizeof number, "%+.1f", static_cast<double>(score) / 1000.0);
    std::string value(number);
    for (char& c : value) {
        c = c == '.' ? ',' : c;
    }
    if (std::abs(score) < EvenScore) {
        return "Равная позиция (" + value + ")";
    }
    return std::string("Перевес ") + SideGenitive(score > 0 ? Crosses : Noughts) + " (" + value +
           ")";
}

std::string MarkText(MoveMark mark) {
    switch (mark) {
    case MoveMark::Mistake:
        return "ошибка";
    case MoveMark::Blunder:
        return "грубая ошибка";
    case MoveMark::None:
        break;
    }
    return {};
}

std::string MoveText(const GameMove& move) {
    if (move.IsSkip()) {
        return "пропуск";
    }
    return "X=" + std::to_string(move.X + 1) + ", Y=" + std::to_string(move.Y + 1);
}
