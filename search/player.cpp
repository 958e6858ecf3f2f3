#include "player.h"

#include "alpha_beta.h"
#include "budget.h"
#include "computer_player.h"
#include "evaluation.h"
#include "line_board.h"
#include "move_generation.h"
#include "renju_rule.h"
#include "split_mix.h"
#include "strength_table.h"
#include "threat_search.h"
#include "transposition_table.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <optional>

namespace search {

namespace {

// A table for one search, and one kept for a game: the kept one holds what the searches
// of several moves learned, so it is larger.
constexpr std::size_t DefaultTableBytes = 4u << 20;
constexpr std::size_t DefaultKeptTableBytes = 16u << 20;
constexpr std::size_t LargestTableBytes = 256u << 20;

// What a table's scores depend on beside the position's stones: the board, the winning
// line and the strength's search.
std::uint64_t RulesOf(const Position& p, Strength level) {
    std::uint64_t state =
        static_cast<std::uint64_t>(p.size) << 24 | static_cast<std::uint64_t>(p.winLength) << 16 |
        static_cast<std::uint64_t>(p.rule) << 8 | static_cast<std::uint64_t>(level.Number());
    if (p.renjuSide != 0) {
        state ^= static_cast<std::uint64_t>(p.renjuSide) << 40; // renju and its bound side
    }
    return SplitMix64(state);
}

// True when the engine's one-move rule can play the position: its board, its rule, no
// blocked square.
bool OneMoveRuleFits(const Position& p) {
    if (p.size != BoardSize || p.rule != Rule::LengthOrMore || !IsValidWinLength(p.winLength) ||
        p.cells.size() != static_cast<std::size_t>(SquareCount)) {
        return false;
    }
    return p.forbidden.empty() && p.renjuSide != p.sideToMove &&
           std::none_of(p.cells.begin(), p.cells.end(),
                        [](std::uint8_t c) { return c != Empty && c != Crosses && c != Noughts; });
}

Outcome OneMoveRule(const Position& position, std::uint64_t seed) {
    Outcome out;
    BoardCells board{};
    for (int y = 0; y < BoardSize; ++y) {
        for (int x = 0; x < BoardSize; ++x) {
            board[y][x] = position.cells[static_cast<std::size_t>(y * BoardSize + x)];
        }
    }
    int x = 0;
    int y = 0;
    const Side side = SideOf(position.sideToMove);
    SquareRandom random(seed);
    if (ChooseComputerSquare(board, side, position.winLength, random, x, y)) {
        out.move = Move{x, y};
    }
    return out;
}

// The node limit of the defences' first round: most losing moves are refuted within it.
constexpr std::uint64_t FirstRound = 1500;

// The search's phases share the caller's limits: each threat search gets a slice of the
// time and a node limit of its own, the alpha-beta search what is left.
class Phases {
public:
    Phases(const Limits& limits, std::uint64_t defaultNodes, std::stop_token stop)
        : start_(Budget::Clock::now()), stop_(std::move(stop)) {
        hasDeadline_ = limits.time.count() > 0;
        deadline_ = start_ + std::min(limits.time, LongestTime);
        nodeLimit_ = limits.nodes;
        if (nodeLimit_ == 0 && !hasDeadline_) {
            nodeLimit_ = defaultNodes;
        }
    }

    // A budget for a phase: at most `nodes` nodes and `share` (in hundredths) of the time.
    Budget Slice(std::uint64_t nodes, int share) const {
        std::uint64_t limit = nodes;
        if (nodeLimit_ != 0) {
            const std::uint64_t left = nodeLimit_ > used_ ? nodeLimit_ - used_ : 1;
            limit = limit == 0 ? left : std::min(limit, std::max<std::uint64_t>(1, left / 4));
        }
        auto deadline = deadline_;
        if (hasDeadline_ && share < 100) {
            deadline =
                std::min(deadline_, Budget::Clock::now() + (deadline_ - start_) * share / 100);
        }
        return Budget(limit, deadline, hasDeadline_, stop_);
    }
    // The budget for the rest of the search.
    Budget Rest() const {
        const std::uint64_t left =
            nodeLimit_ == 0 ? 0 : (nodeLimit_ > used_ ? nodeLimit_ - used_ : 1);
        return Budget(left, deadline_, hasDeadline_, stop_);
    }
    void Spend(std::uint64_t nodes) { used_ += nodes; }
    std::uint64_t Used() const { return used_; }
    bool Stopped() const { return stop_.stop_requested(); }
    Budget::Clock::time_point Start() const { return start_; }

private:
    Budget::Clock::time_point start_;
    Budget::Clock::time_point deadline_;
    bool hasDeadline_ = false;
    std::uint64_t nodeLimit_ = 0;
    std::uint64_t used_ = 0;
    std::stop_token stop_;
};

bool FindThreatWin(LineBoard& board, Phases& phases, Side side, bool threes, int depth,
                   std::uint64_t nodes, int share, int& first) {
    Budget budget = phases.Slice(nodes, share);
    ThreatSearch threats(board, budget, 0);
    const bool won = threats.Find(side, threes, depth, first);
    phases.Spend(budget.Nodes());
    return won;
}

// What the root moves do against the opponent's win by threats, each list in the order
// given: `best` as below; `held`, the moves proven to stop it and the mover's fours that
// put it off (without those, the moves never refuted; empty when every move loses); and
// `lost`, the moves proven to lose to it.
struct Defence {
    std::vector<int> best;
    std::vector<int> held;
    std::vector<int> lost;
};

// When the opponent, were it to move, wins by threats of the kind given: the root moves
// after which it no longer does. Most losing moves are refuted by a short search that
// follows the opponent's win found first, so the moves are checked in rounds of growing
// node limits, each keeping the moves not yet refuted. The first round judges every move,
// so that the search chooses among all the moves a short look proves safe; the later ones
// stop once a few are or when the budget is gone. The best answer is the proven moves;
// without one, the mover's fours that are not refuted (the forced block may only put the
// question off); without those, the moves never refuted; when every move loses, all of
// them. Without a threat, nothing.
std::optional<Defence> Defences(LineBoard& board, Phases& phases, Side side,
                                const std::vector<int>& moves, bool threes, int depth,
                                std::uint64_t nodes, int findShare, int defendShare) {
    Budget find = phases.Slice(nodes, findShare);
    ThreatSearch threats(board, find, 0);
    int first = -1;
    int found = 1;
    const bool threatened = threats.Find(Opponent(side), threes, depth, first, &found);
    phases.Spend(find.Nodes());
    if (!threatened || phases.Stopped()) {
        return std::nullopt;
    }

    constexpr std::size_t Enough = 4;
    enum class Verdict { Open, Safe, Delay, Lost };
    std::vector<Verdict> verdicts(moves.size(), Verdict::Open);
    std::size_t safeCount = 0;
    Budget budget = phases.Slice(nodes * 4, defendShare);
    threats.UseBudget(budget);
    const std::uint64_t limit = budget.NodeLimit() != 0 ? budget.NodeLimit() : nodes * 4;
    const std::uint64_t firstRound = std::clamp<std::uint64_t>(limit / 12, 64, FirstRound);
    for (std::uint64_t each = firstRound; safeCount < Enough && !budget.Spent(); each *= 4) {
        bool open = false;
        const bool everyMove = each == firstRound;
        for (std::size_t i = 0;
             i < moves.size() && (everyMove || safeCount < Enough) && !budget.Spent(); ++i) {
            if (verdicts[i] != Verdict::Open) {
                continue;
            }
            board.Play(moves[i], side);
            // The mover's stone cannot make the opponent's win shorter; after a four of the
            // mover's it begins with the block.
            const bool four = HasWin(board, side);
            threats.FollowEarlierWins(StoneKey(side, moves[i]), four ? 1 : found);
            threats.Restart(each);
            const bool lost = threats.Find(Opponent(side), threes, depth, first);
            board.Undo();
            if (lost) {
                verdicts[i] = Verdict::Lost;
            } else if (!threats.Exhausted()) {
                verdicts[i] = four ? Verdict::Delay : Verdict::Safe;
                safeCount += four ? 0 : 1;
            } else {
                open = true;
            }
        }
        if (!open || each >= limit) {
            break;
        }
    }
    phases.Spend(budget.Nodes());
    // The moves with the verdicts given, in their order.
    const auto with = [&](std::initializer_list<Verdict> kinds) {
        std::vector<int> out;
        for (std::size_t i = 0; i < moves.size(); ++i) {
            if (std::ranges::find(kinds, verdicts[i]) != kinds.end()) {
                out.push_back(moves[i]);
            }
        }
        return out;
    };
    Defence out;
    out.lost = with({Verdict::Lost});
    out.held = with({Verdict::Safe, Verdict::Delay});
    if (out.held.empty()) {
        out.held = with({Verdict::Open});
    }
    for (const Verdict best : {Verdict::Safe, Verdict::Delay, Verdict::Open}) {
        out.best = with({best});
        if (!out.best.empty()) {
            return out;
        }
    }
    out.best = moves;
    return out;
}

} // namespace

Limits LimitsForLevel(Strength level) {
    return Limits{ProfileOf(level).gameTime, 0, 0};
}

bool TakesWholeTurn(Strength level) {
    return ProfileOf(level).takesWholeTurn;
}

Outcome ChooseMove(const Position& position, Strength level, const Limits& limits,
                   std::stop_token stop, std::uint64_t seed) {
    const StrengthProfile& strength = ProfileOf(level);
    if (strength.oneMoveRule && OneMoveRuleFits(position)) {
        return OneMoveRule(position, seed);
    }
    Outcome out;
    LineBoard board;
    if (!board.Setup(position)) {
        return out;
    }
    const Side side = SideOf(position.sideToMove);
    const int n = board.Size();
    const auto answer = [&](int sq, int score) {
        out.move = Move{sq % n, sq / n};
        out.score = score;
        return out;
    };

    std::vector<bool> banned(static_cast<std::size_t>(board.SquareCount()), false);
    for (const int sq : position.forbidden) {
        if (sq >= 0 && sq < board.SquareCount()) {
            banned[static_cast<std::size_t>(sq)] = true;
        }
    }
    const auto allowed = [&](int sq) {
        return !banned[static_cast<std::size_t>(sq)] && !IsForbidden(board, side, sq);
    };

    std::vector<ScoredMove> candidates;
    CandidateMoves(board, side, candidates);
    std::erase_if(candidates, [&](const ScoredMove& m) { return !allowed(m.sq); });
    if (candidates.empty()) {
        // A full board, or every square near the stones is forbidden.
        for (int sq = 0; sq < board.SquareCount(); ++sq) {
            if (board.IsEmpty(sq) && allowed(sq)) {
                return answer(sq, 0);
            }
        }
        return out;
    }
    if (board.Stones() == 0) {
        return answer(candidates.front().sq, 0); // the centre
    }
    int squares[8];
    // A win at once, then the one block of the opponent's win.
    const int wins = board.WinningSquares(side, squares, 8);
    for (int i = 0; i < wins; ++i) {
        if (allowed(squares[i])) {
            return answer(squares[i], WinScore - 1);
        }
    }
    if (Wins(board, Opponent(side), squares, 1) == 1 && allowed(squares[0])) {
        // With two winning squares of the opponent the game is lost anyway: the first one
        // found is blocked.
        return answer(squares[0], Evaluate(board, side));
    }

    Phases phases(limits, strength.defaultNodes, stop);
    const auto finish = [&](int sq, int score, int depth) {
        out.nodes = phases.Used();
        out.depth = depth;
        return answer(sq, score);
    };

    int first = -1;
    if (strength.vcfDepth > 0 &&
        FindThreatWin(board, phases, side, false, strength.vcfDepth, strength.vcfNodes,
                      strength.shares.ownFours, first) &&
        allowed(first)) {
        return finish(first, WinBound, 0);
    }
    if (strength.vctDepth > 0 && !phases.Stopped() &&
        FindThreatWin(board, phases, side, true, strength.vctDepth, strength.vctNodes,
                      strength.shares.ownThrees, first) &&
        allowed(first)) {
        return finish(first, WinBound, 0);
    }

    std::vector<int> roots;
    for (const ScoredMove& m : candidates) {
        roots.push_back(m.sq);
    }
    if (roots.size() > static_cast<std::size_t>(strength.search.rootWidth)) {
        roots.resize(static_cast<std::size_t>(strength.search.rootWidth));
    }
    // The root moves before the defences, and those the defences proved lost.
    const std::vector<int> widest = roots;
    std::vector<int> refuted;
    if (!phases.Stopped()) {
        std::optional<Defence> fours;
        if (strength.defendVcf) {
            fours =
                Defences(board, phases, side, roots, false, strength.vcfDepth, strength.vcfNodes,
                         strength.shares.theirFours, strength.shares.stopFours);
        }
        // A move that stops the opponent's fours may still lose to its threes, and one of
        // the mover's fours that only puts them off may stop both: the moves that held
        // against the fours are checked against the threes too, and those it refutes are
        // left out. The check goes on past its first round: a quiet block of the fours
        // that it leaves undecided would otherwise be kept, though a few thousand nodes
        // more often refute it. When every move loses to the fours, nothing more is asked.
        std::optional<Defence> threes;
        if (strength.defendVct && !phases.Stopped() && (!fours || !fours->held.empty())) {
            threes = Defences(board, phases, side, fours ? fours->held : roots, true,
                              strength.vctDepth, strength.vctNodes, strength.shares.theirThrees,
                              strength.shares.stopThrees);
        }
        for (const std::optional<Defence>* d : {&fours, &threes}) {
            if (*d) {
                refuted.insert(refuted.end(), (*d)->lost.begin(), (*d)->lost.end());
            }
        }
        if (fours) {
            const auto unrefuted = [&](const std::vector<int>& moves) {
                std::vector<int> kept = moves;
                if (threes) {
                    std::erase_if(kept, [&](int sq) {
                        return std::ranges::find(threes->lost, sq) != threes->lost.end();
                    });
                }
                return kept;
            };
            roots = unrefuted(fours->best);
            if (roots.empty()) {
                roots = unrefuted(fours->held);
            }
            if (roots.empty()) {
                roots = std::move(fours->best);
            }
        } else if (threes) {
            roots = std::move(threes->best);
        }
    }

    std::optional<TranspositionTable> fresh;
    TranspositionTable* table = limits.table;
    const std::size_t kept = limits.memoryBytes == 0 ? DefaultKeptTableBytes : limits.memoryBytes;
    if (table != nullptr) {
        table->Resize(std::min(kept, LargestTableBytes));
    } else {
        fresh.emplace(std::min(limits.memoryBytes == 0 ? DefaultTableBytes : limits.memoryBytes,
                               LargestTableBytes));
        table = &*fresh;
    }
    table->BeginSearch(RulesOf(position, level));
    Budget budget = phases.Rest();
    SearchSettings settings = strength.search;
    settings.seed = seed;
    AlphaBeta alphaBeta(board, *table, budget, settings);
    SearchResult r = alphaBeta.Run(side, roots, phases.Start());
    if (r.score <= -WinBound && !budget.Spent()) {
        // Every move the defences kept loses within the search's sight. The moves they left
        // out without proving them lost (fours that seemed only to put the threat off, moves
        // not yet judged) may hold: the time left goes to them, and the loss put off
        // longest, or no loss, is played.
        std::vector<int> others;
        std::ranges::copy_if(widest, std::back_inserter(others), [&](int sq) {
            return std::ranges::find(roots, sq) == roots.end() &&
                   std::ranges::find(refuted, sq) == refuted.end();
        });
        // The loss found first is searched beside them, so that the scores compared come
        // from the same depth: one other move alone would be searched a single ply.
        others.insert(others.begin(), r.move);
        const SearchResult o =
            others.size() == 1 ? SearchResult{} : alphaBeta.Run(side, others, phases.Start());
        if (o.depth > 0 && o.score > r.score) {
            r = o;
        }
    }
    phases.Spend(budget.Nodes());
    return finish(r.move, r.score, r.depth);
}

} // namespace search
