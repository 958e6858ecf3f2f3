#pragma once

#include "analysis.h"
#include "game_moves.h"
#include "player.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What the review knows of a game without a window: the position after each move, and
// what the verdicts on those positions say of the moves. Position k is the board after
// the first k moves (position 0 is the start, with the set-up stones); move k leads from
// position k to position k + 1.
//
//     ReviewGame game(moves);
//     verdicts[k] = search::Analyse(game.PositionAt(k), ...);   // for every k
//     const MoveMark mark = JudgeMove(game, verdicts, k);
class ReviewGame {
public:
    explicit ReviewGame(GameMoves game);

    const GameMoves& Moves() const { return Game; }
    // The moves that fit the board: the record up to its first move outside the board or
    // on a taken square.
    std::size_t MoveCount() const { return Positions.size() - 1; }
    std::size_t PositionCount() const { return Positions.size(); }
    const search::Position& PositionAt(std::size_t k) const { return Positions[k]; }
    // The side to move in position k.
    int SideToMove(std::size_t k) const { return Positions[k].sideToMove; }

private:
    GameMoves Game;
    std::vector<search::Position> Positions;
};

// A move's grade. A move that gives up a forced win, or walks into a forced loss, is an
// error; a gross one when the win given up, or the loss walked into, is at most
// ShortWinMoves moves of the winner long: a win or a threat a player sees at a glance.
enum class MoveMark { None, Mistake, Blunder };
constexpr int ShortWinMoves = 3;

using Verdicts = std::vector<std::optional<search::Verdict>>;

// The grade of move k once the verdicts it depends on (positions k - 1 to k + 2, those the
// game has) are in; None until then.
MoveMark JudgeMove(const ReviewGame& game, const Verdicts& verdicts, std::size_t k);

// The side with a forced win in position k, from its own verdict or, when that names none,
// because the side that won by force in position k - 1 still does in position k + 1; 0
// when none is known.
int ForcedWinner(const ReviewGame& game, const Verdicts& verdicts, std::size_t k);

// The verdict as a value for the plot, from the crosses' side: 1 a win of theirs, -1 of
// the noughts', between them the score on a smooth scale.
double CrossesValue(const ReviewGame& game, const Verdicts& verdicts, std::size_t k);

// The verdict in words, UTF-8: the game's end, a forced win ("Выигрыш крестиков в 4
// хода") or the balance of the position.
std::string VerdictText(const ReviewGame& game, const search::Verdict& verdict, std::size_t k);
// The mark's words in the move list: "ошибка", "грубая ошибка" or nothing.
std::string MarkText(MoveMark mark);
// A move as the game's panel shows the last one, counted from 1: "X=8, Y=8" for x 7, y 7;
// "пропуск" for a skipped move.
std::string MoveText(const GameMove& move);
