#include "alpha_beta.h"

#include "evaluation.h"
#include "renju_rule.h"
#include "split_mix.h"

#include <algorithm>

namespace search {

namespace {

constexpr int Infinity = WinScore + 1;
constexpr std::uint64_t NoughtsToMoveKey = 0x6a09e667f3bcc909ULL;
// Moves scoring below this (no three or four made, none stopped) may be searched shallower.
constexpr int QuietBelow = 100;
constexpr int KillerBonus = 2500;
constexpr int HistoryCap = 1000;
// How much shallower than its children a pass is searched.
constexpr int PassReduction = 2;
// The root's first window, around the last iteration's score, and the width past which a
// failed window opens in full.
constexpr int AspirationWindow = 400;
constexpr int AspirationOpenPast = 30000;

// Wins and losses are stored as distances from the stored node, not from the root.
int ToTable(int score, int ply) {
    return score >= WinBound ? score + ply : score <= -WinBound ? score - ply : score;
}
int FromTable(int score, int ply) {
    return score >= WinBound ? score - ply : score <= -WinBound ? score + ply : score;
}

} // namespace

AlphaBeta::AlphaBeta(LineBoard& board, TranspositionTable& table, Budget& budget,
                     const SearchSettings& settings)
    : board_(board), table_(table), budget_(budget), settings_(settings),
      history_(static_cast<std::size_t>(2 * board.SquareCount()), 0),
      moves_(static_cast<std::size_t>(MaxPly)) {
    for (auto& k : killers_) {
        k[0] = k[1] = -1;
    }
}

std::uint64_t TableKey(const LineBoard& board, Side side) {
    return board.Key() ^ (side == Noughts ? NoughtsToMoveKey : 0);
}

int AlphaBeta::Leaf(Side side) const {
    int v = Evaluate(board_, side);
    if (settings_.noise > 0) {
        const std::uint64_t h = Mix64(TableKey(board_, side) ^ settings_.seed);
        v += static_cast<int>(h % static_cast<std::uint64_t>(2 * settings_.noise + 1)) -
             settings_.noise;
    }
    return v;
}

int AlphaBeta::Search(Side side, int depth, int alpha, int beta, int ply, bool mayPass) {
    if (budget_.Tick()) {
        aborted_ = true;
        return 0;
    }
    const Side o = Opponent(side);
    if (board_.HasLine(o)) {
        return -(WinScore - ply);
    }
    if (HasWin(board_, side)) {
        return WinScore - ply - 1;
    }
    int forced = -1;
    if (HasWin(board_, o)) {
        int squares[2];
        // Two winning squares, or one that the mover may not take (renju), are a loss.
        if (Wins(board_, o, squares, 2) >= 2 || IsForbidden(board_, side, squares[0])) {
            return -(WinScore - ply - 2);
        }
        forced = squares[0];
    } else if (WinningMove(board_, side) >= 0) {
        return WinScore - ply - 3; // two winning squares, then the line
    }
    // At the horizon an open three of the opponent is still answered: the answers are
    // searched one ply, so that a threat just past the horizon is not taken for nothing.
    const bool answerThree = depth == 0 && HasPlayableThreat(board_, o, SquareThreat::FlexFour);
    // ... and the mover's four that makes an open three too is tried (or not: the static
    // score stands when it is better), since it wins unless the block breaks the three.
    const bool pressFourThree = depth == 0 && !answerThree && forced < 0 &&
                                board_.ThreatCount(side, SquareThreat::FourThree) > 0 &&
                                !board_.HasThreat(o, SquareThreat::Four);
    if ((forced < 0 && depth <= 0 && !answerThree && !pressFourThree) || ply >= MaxPly - 1) {
        return Leaf(side);
    }
    const int standPat = pressFourThree ? Leaf(side) : -Infinity;
    if (standPat >= beta) {
        return standPat;
    }
    const bool pvNode = beta - alpha > 1;
    const std::uint64_t key = TableKey(board_, side);
    int tableMove = -1;
    if (const TableEntry* e = table_.Probe(key)) {
        tableMove = e->move;
        if (e->depth >= depth && !pvNode) {
            const int score = FromTable(e->score, ply);
            const Bound bound = e->Kind();
            if (bound == Bound::Exact || (bound == Bound::Lower && score >= beta) ||
                (bound == Bound::Upper && score <= alpha)) {
                return score;
            }
        }
    }
    // A pass (null move): a stone of its own seldom hurts a side, so when the opponent,
    // moving twice, still cannot bring the score below beta in a shallower search, the node
    // is taken to cut off. Not at a node of the principal variation, not just after a pass,
    // and not while the opponent has a square that makes a double three, a four and three
    // or more, which win against a pass (a plain four only delays).
    if (mayPass && !pvNode && forced < 0 && depth >= 3 &&
        board_.ThreatCount(o, SquareThreat::DoubleThree) == 0 &&
        !board_.HasThreat(o, SquareThreat::FourThree) && Evaluate(board_, side) >= beta) {
        const int score = -Search(o, depth - 1 - PassReduction, -beta, -beta + 1, ply + 1, false);
        if (aborted_) {
            return 0;
        }
        if (score >= beta) {
            return score >= WinBound ? beta : score;
        }
    }
    std::vector<ScoredMove>& list = moves_[static_cast<std::size_t>(ply)];
    bool defending = false;
    // Whether the loop picks each move as the best of those left when it comes to it (a
    // node that cuts off early orders no more moves than it searches), from the best
    // `narrowTo` of them; otherwise the list is searched as it stands.
    bool pickBest = false;
    std::size_t narrowTo = 0;
    if (forced >= 0) {
        list.assign(1, ScoredMove{forced, QuietBelow});
    } else if (pressFourThree) {
        FourThreeMoves(board_, side, list);
        if (list.empty()) {
            return standPat; // each of them forbidden (renju)
        }
    } else {
        defending = ThreatDefences(board_, side, list);
        if (!defending || list.empty()) {
            UnorderedCandidateMoves(board_, side, list);
        }
        if (list.empty()) {
            return 0; // a full board: a draw
        }
        for (ScoredMove& m : list) {
            if (m.sq == tableMove) {
                m.score += 1 << 30;
            } else if (m.sq == killers_[ply][0] || m.sq == killers_[ply][1]) {
                m.score += KillerBonus;
            }
            m.score += std::min(
                HistoryCap,
                history_[static_cast<std::size_t>(SideIndex(side) * board_.SquareCount() + m.sq)]);
        }
        pickBest = true;
        narrowTo = static_cast<std::size_t>(depth > 2 ? settings_.width : settings_.narrowWidth);
    }
    std::size_t width = pickBest ? std::min(list.size(), narrowTo) : list.size();
    // Better is a total order: the picks come in the order a sort would give.
    const auto pick = [&](std::size_t i) {
        if (pickBest) {
            const auto at = list.begin() + static_cast<std::ptrdiff_t>(i);
            std::iter_swap(at, std::min_element(at, list.end(), Better));
        }
    };
    pick(0);
    // The one block of a four costs no depth: chains of fours are read to their end.
    const int childDepth = forced >= 0 ? depth : depth - 1;
    const int alphaIn = alpha;
    int best = standPat;
    alpha = std::max(alpha, standPat);
    int bestMove = list[0].sq;
    // Each ply has a list of its own: the deeper nodes leave this one alone.
    for (std::size_t i = 0; i < width; ++i) {
        if (i > 0) {
            pick(i);
        }
        const int sq = list[i].sq;
        const bool quiet = list[i].score < QuietBelow;
        board_.Play(sq, side);
        int score = 0;
        if (i == 0) {
            score = -Search(Opponent(side), childDepth, -beta, -alpha, ply + 1);
        } else {
            const int r = depth >= 3 && i >= 4 && quiet ? 1 : 0;
            score = -Search(Opponent(side), childDepth - r, -alpha - 1, -alpha, ply + 1);
            if (!aborted_ && score > alpha && r > 0) {
                score = -Search(Opponent(side), childDepth, -alpha - 1, -alpha, ply + 1);
            }
            if (!aborted_ && score > alpha && score < beta) {
                score = -Search(Opponent(side), childDepth, -beta, -alpha, ply + 1);
            }
        }
        board_.Undo();
        if (aborted_) {
            return 0;
        }
        if (score > best) {
            best = score;
            bestMove = sq;
            if (score > alpha) {
                alpha = score;
                if (alpha >= beta) {
                    if (forced < 0 && quiet) {
                        if (killers_[ply][0] != sq) {
                            killers_[ply][1] = killers_[ply][0];
                            killers_[ply][0] = sq;
                        }
                        history_[static_cast<std::size_t>(SideIndex(side) * board_.SquareCount() +
                                                          sq)] += depth * depth;
                    }
                    break;
                }
            }
        }
        // A loss is only proven when every move loses: when each of the best `width`
        // does, the others are searched too.
        if (i + 1 == width && best <= -WinBound && width < list.size()) {
            width = list.size();
        }
    }
    const Bound bound = best >= beta ? Bound::Lower : best > alphaIn ? Bound::Exact : Bound::Upper;
    table_.Store(key, ToTable(best, ply), bestMove, depth, bound);
    return best;
}

AlphaBeta::RootPass AlphaBeta::SearchRootMoves(Side side, int depth, int low, int high,
                                               const std::vector<int>& order,
                                               std::vector<std::uint64_t>& effort) {
    RootPass pass{-1, -Infinity};
    int alpha = low;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::uint64_t nodesBefore = budget_.Nodes();
        board_.Play(order[i], side);
        int score = 0;
        if (i == 0) {
            score = -Search(Opponent(side), depth - 1, -high, -alpha, 1);
        } else {
            score = -Search(Opponent(side), depth - 1, -alpha - 1, -alpha, 1);
            if (!aborted_ && score > alpha && score < high) {
                score = -Search(Opponent(side), depth - 1, -high, -alpha, 1);
            }
        }
        board_.Undo();
        if (aborted_) {
            break;
        }
        effort[static_cast<std::size_t>(order[i])] = budget_.Nodes() - nodesBefore;
        if (score > pass.bestScore) {
            pass.bestScore = score;
            pass.bestIndex = static_cast<int>(i);
            alpha = std::max(alpha, score);
        }
        if (score >= high) {
            break;
        }
    }
    return pass;
}

SearchResult AlphaBeta::Run(Side side, const std::vector<int>& rootMoves,
                            Budget::Clock::time_point started) {
    SearchResult result;
    if (rootMoves.empty()) {
        return result;
    }
    std::vector<int> order = rootMoves;
    if (order.size() > static_cast<std::size_t>(settings_.rootWidth)) {
        order.resize(static_cast<std::size_t>(settings_.rootWidth));
    }
    // Puts the root move at `index` first, the others keeping their order.
    const auto lead = [&order](std::ptrdiff_t index) {
        std::rotate(order.begin(), order.begin() + index, order.begin() + index + 1);
    };
    // A table kept from earlier moves may know the best move here: it is searched first.
    const std::uint64_t rootKey = TableKey(board_, side);
    if (const TableEntry* e = table_.Probe(rootKey)) {
        const auto known = std::find(order.begin(), order.end(), e->move);
        if (known != order.end()) {
            lead(known - order.begin());
        }
    }
    result.move = order.front();
    Bound bound = Bound::Exact;
    // The nodes each root move's search took in the last iteration, by square.
    std::vector<std::uint64_t> effort(static_cast<std::size_t>(board_.SquareCount()), 0);
    for (int depth = 1; depth <= settings_.maxDepth; ++depth) {
        // From the third iteration the root searches a window around the last score, and
        // widens it on the side it fails.
        int delta = AspirationWindow;
        int low = -Infinity;
        int high = Infinity;
        if (depth >= 3 && result.score > -WinBound && result.score < WinBound) {
            low = result.score - delta;
            high = result.score + delta;
        }
        RootPass pass{};
        for (;;) {
            pass = SearchRootMoves(side, depth, low, high, order, effort);
            if (aborted_) {
                break;
            }
            delta *= 4;
            const bool open = delta > AspirationOpenPast;
            if (pass.bestScore <= low) {
                low = open ? -Infinity : std::max(-Infinity, low - delta);
            } else if (pass.bestScore >= high) {
                // The move that failed high leads the wider search, and its score is a
                // lower bound of the root's until that search ends.
                lead(pass.bestIndex);
                result.move = order.front();
                result.score = pass.bestScore;
                bound = Bound::Lower;
                high = open ? Infinity : std::min(Infinity, high + delta);
            } else {
                break;
            }
        }
        if (aborted_) {
            // A move that beat the previous best in full is better than that best.
            if (pass.bestIndex > 0 && pass.bestScore > low) {
                result.move = order[static_cast<std::size_t>(pass.bestIndex)];
                result.score = pass.bestScore;
                bound = Bound::Lower;
            }
            break;
        }
        result.move = order[static_cast<std::size_t>(pass.bestIndex)];
        result.score = pass.bestScore;
        result.depth = depth;
        bound = Bound::Exact;
        lead(pass.bestIndex);
        // The next iteration tries the others in the order of the work their refutation took:
        // a move hard to refute is the likeliest to become the best.
        std::stable_sort(order.begin() + 1, order.end(), [&](int a, int b) {
            return effort[static_cast<std::size_t>(a)] > effort[static_cast<std::size_t>(b)];
        });
        if (pass.bestScore >= WinBound || pass.bestScore <= -WinBound || order.size() == 1) {
            break;
        }
        if (budget_.HasDeadline() &&
            Budget::Clock::now() - started >
                (budget_.Deadline() - started) * settings_.newIterationBefore / 100) {
            break;
        }
    }
    // For the next search from here (a hint, then the move): the answer, searched first.
    if (result.depth > 0) {
        table_.Store(rootKey, ToTable(result.score, 0), result.move, result.depth, bound);
    }
    return result;
}

} // namespace search
