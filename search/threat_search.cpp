#include "threat_search.h"

#include "evaluation.h"
#include "move_generation.h"
#include "renju_rule.h"
#include "split_mix.h"

#include <algorithm>
#include <cstdlib>

namespace search {

namespace {

// An attacking move's score: its threat first, then its ordering worth. The forced block
// of the defender's four scores 0.
constexpr int ThreatRank = 1000000;

int AttackScore(SquareThreat t, int worth) {
    return static_cast<int>(t) * ThreatRank + worth;
}

// True when the move leaves the defender one reply: a four, or the forced block.
bool LeavesOneReply(const ScoredMove& m) {
    return m.score == 0 || m.score >= AttackScore(SquareThreat::Four, 0);
}

} // namespace

bool ThreatSearch::Tick() {
    ++nodes_;
    if (budget_->Tick() || (nodeLimit_ != 0 && nodes_ >= nodeLimit_)) {
        exhausted_ = true;
    }
    return exhausted_;
}

bool ThreatSearch::Find(Side attacker, bool threes, int maxDepth, int& first, int* depth) {
    threes_ = threes;
    if (failures_.empty()) {
        failures_.resize(FailureSlots);
        wins_.resize(WinSlots);
        stamp_.assign(static_cast<std::size_t>(board_.SquareCount()), 0);
    }
    salt_[0] = threes ? 0x3c6ef372fe94f82bULL : 0x510e527fade682d1ULL;
    salt_[1] = ~salt_[0];
    if (threes && proofNumbers_) {
        return Prove(attacker, maxDepth, first);
    }
    for (int d = std::max(1, std::min(fromDepth_, maxDepth)); d <= maxDepth && !exhausted_; ++d) {
        first_ = -1;
        if (Attack(attacker, d, 0, -1)) {
            first = first_;
            if (depth != nullptr) {
                *depth = d;
            }
            return true;
        }
    }
    return false;
}

bool ThreatSearch::Related(int sq, int last) const {
    if (last < 0) {
        return true;
    }
    const int n = board_.Size();
    const int dx = std::abs(sq % n - last % n);
    const int dy = std::abs(sq / n - last / n);
    return (dx == 0 || dy == 0 || dx == dy) && std::max(dx, dy) < board_.WinLength();
}

void ThreatSearch::AddReply(int sq) {
    int& mark = stamp_[static_cast<std::size_t>(sq)];
    if (mark != epoch_) {
        mark = epoch_;
        replies_.push_back(sq);
    }
}

void ThreatSearch::AddLineReplies(Side a, int sq) {
    const int n = board_.Size();
    for (int dir = 0; dir < 4; ++dir) {
        if (board_.Pattern(a, dir, sq) < LinePattern::Block4) {
            continue;
        }
        for (const int step : {-1, 1}) {
            for (int k = 1; k < board_.WinLength(); ++k) {
                const int tx = sq % n + LineStep[dir][0] * k * step;
                const int ty = sq / n + LineStep[dir][1] * k * step;
                if (!IsInside(tx, ty, n)) {
                    break;
                }
                const int t = SquareIndex(tx, ty, n);
                if (board_.IsEmpty(t) && board_.Pattern(a, dir, t) >= LinePattern::Block4) {
                    AddReply(t);
                }
            }
        }
    }
}

bool ThreatSearch::KnownFailure(std::uint64_t key, int depth) const {
    const FailEntry& e = failures_[key & (failures_.size() - 1)];
    return e.key == key && e.depth >= depth;
}

void ThreatSearch::NoteFailure(std::uint64_t key, int depth) {
    FailEntry& e = failures_[key & (failures_.size() - 1)];
    e.key = key;
    e.depth = depth;
}

int ThreatSearch::EarlierWin(std::uint64_t key) const {
    key ^= winMask_;
    const WinEntry& e = wins_[key & (wins_.size() - 1)];
    return e.key == key ? e.sq : -1;
}

void ThreatSearch::NoteWin(std::uint64_t key, int sq) {
    key ^= winMask_;
    WinEntry& e = wins_[key & (wins_.size() - 1)];
    e.key = key;
    e.sq = sq;
}

bool ThreatSearch::Attack(Side a, int depth, int ply, int last) {
    const std::size_t begin = moves_.size();
    const bool won = AttackFrom(begin, a, depth, ply, last);
    moves_.resize(begin);
    return won;
}

bool ThreatSearch::Defend(Side a, int depth, int ply, int last) {
    const std::size_t begin = replies_.size();
    const bool won = DefendFrom(begin, a, depth, ply, last);
    replies_.resize(begin);
    return won;
}

ThreatSearch::Verdict ThreatSearch::ListAttacks(Side a, int depth, int last, int& win) {
    const Side d = Opponent(a);
    int squares[2];
    if (HasWin(board_, a)) {
        Wins(board_, a, squares, 1);
        win = squares[0];
        return Verdict::Won;
    }
    if (HasWin(board_, d)) {
        if (Wins(board_, d, squares, 2) != 1 || IsForbidden(board_, a, squares[0])) {
            return Verdict::Lost;
        }
        moves_.push_back({squares[0], 0});
        return Verdict::Open;
    }
    if (depth <= 0) {
        return Verdict::Lost;
    }
    // Two winning squares at once is the last attacking move.
    if (win = WinningMove(board_, a); win >= 0) {
        return Verdict::Won;
    }
    const SquareThreat least = threes_ ? SquareThreat::Three : SquareThreat::Four;
    if (!board_.HasThreat(a, least)) {
        return Verdict::Lost;
    }
    const std::size_t begin = moves_.size();
    board_.ThreatSquares(a, least).ForEach([&](int sq) {
        const SquareThreat t = board_.ThreatAt(a, sq);
        // Threes only on the lines of the last attacking stone: the chain grows from it,
        // which keeps the search narrow.
        if (t >= least && (t >= SquareThreat::Four || Related(sq, last)) &&
            !IsForbidden(board_, a, sq)) {
            moves_.push_back({sq, AttackScore(t, MoveScore(board_, a, sq))});
        }
    });
    std::sort(moves_.begin() + static_cast<std::ptrdiff_t>(begin), moves_.end(), Better);
    return Verdict::Open;
}

ThreatSearch::Verdict ThreatSearch::ListReplies(Side a) {
    const Side d = Opponent(a);
    if (HasWin(board_, d)) {
        return Verdict::Lost;
    }
    const std::size_t begin = replies_.size();
    if (HasWin(board_, a)) {
        int squares[2];
        // Two winning squares, or one the defender may not take (renju), win.
        if (Wins(board_, a, squares, 2) >= 2 || IsForbidden(board_, d, squares[0])) {
            return Verdict::Won;
        }
        replies_.push_back(squares[0]);
    } else {
        // The attacker threatens two winning squares with its next move: the replies are
        // the squares of that threat, the squares of its lines that would make a four of
        // the attacker's (taking one breaks the line), and the defender's own fours.
        if (!threes_ || !HasPlayableThreat(board_, a, SquareThreat::FlexFour)) {
            return Verdict::Lost;
        }
        ++epoch_;
        SquareSet squares = board_.ThreatSquares(d, SquareThreat::Four);
        squares |= board_.ThreatSquares(a, SquareThreat::FlexFour);
        squares.ForEach([&](int sq) {
            if (board_.ThreatAt(d, sq) >= SquareThreat::Four) {
                AddReply(sq);
            }
            if (board_.ThreatAt(a, sq) >= SquareThreat::FlexFour) {
                AddReply(sq);
                AddLineReplies(a, sq);
            }
        });
    }
    if (board_.RenjuSide() == d) {
        replies_.erase(std::remove_if(replies_.begin() + static_cast<std::ptrdiff_t>(begin),
                                      replies_.end(),
                                      [&](int r) { return IsForbidden(board_, d, r); }),
                       replies_.end());
    }
    return Verdict::Open;
}

bool ThreatSearch::AttackFrom(std::size_t begin, Side a, int depth, int ply, int last) {
    if (Tick()) {
        return false;
    }
    int win = -1;
    if (const Verdict v = ListAttacks(a, depth, last, win); v != Verdict::Open) {
        if (v == Verdict::Won && ply == 0) {
            first_ = win;
        }
        return v == Verdict::Won;
    }
    // The children list theirs after these and take them back before they return.
    const std::size_t end = moves_.size();
    const auto first = moves_.begin() + static_cast<std::ptrdiff_t>(begin);
    const std::uint64_t key = board_.Key() ^ salt_[SideIndex(a)];
    if (ply > 0 && KnownFailure(key, depth)) {
        return false;
    }
    if (const int earlier = EarlierWin(key); earlier >= 0) {
        const auto at =
            std::find_if(first, moves_.end(), [&](const ScoredMove& m) { return m.sq == earlier; });
        if (at != moves_.end()) {
            std::rotate(first, at, at + 1);
        }
    }
    for (std::size_t i = begin; i < end; ++i) {
        const int sq = moves_[i].sq;
        board_.Play(sq, a);
        const bool won = Defend(a, depth - 1, ply + 1, sq);
        board_.Undo();
        if (won) {
            NoteWin(key, sq);
            if (ply == 0) {
                first_ = sq;
            }
            return true;
        }
        if (exhausted_) {
            return false;
        }
    }
    NoteFailure(key, depth);
    return false;
}

bool ThreatSearch::DefendFrom(std::size_t begin, Side a, int depth, int ply, int last) {
    if (Tick()) {
        return false;
    }
    if (const Verdict v = ListReplies(a); v != Verdict::Open) {
        return v == Verdict::Won;
    }
    const Side d = Opponent(a);
    // The children list theirs after these and take them back before they return.
    const std::size_t end = replies_.size();
    for (std::size_t i = begin; i < end; ++i) {
        const int r = replies_[i];
        board_.Play(r, d);
        const bool won = Attack(a, depth, ply + 1, last);
        board_.Undo();
        if (!won) {
            return false;
        }
    }
    return true;
}

namespace {

constexpr std::uint32_t Infinite = 0x7fffffff;
constexpr int DeepestProof = 80; // plies
// A child's proof number before it is searched. A three leaves the defender several
// replies, each to be refuted; a four leaves one, but a chain of fours keeps a proof
// number of one however long it grows, so a four costs its depth in plies: the search
// does not follow long chains of fours before the threes beside them.
constexpr std::uint32_t ThreeProof = 10;
std::uint32_t FirstProof(bool oneReply, int ply) {
    return oneReply ? 1u + static_cast<std::uint32_t>(ply) : ThreeProof;
}

std::uint32_t Saturated(std::uint64_t n) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(n, Infinite - 1));
}

// The threshold for the most proving child: a little past the second best's number, so
// that the search does not switch back and forth between two close children (the "1 + e"
// form of df-pn).
std::uint32_t PastSecond(std::uint32_t second, std::uint32_t threshold) {
    if (second >= Infinite) {
        return threshold;
    }
    return std::min(threshold, Saturated(std::uint64_t{second} + second / 4 + 1));
}

} // namespace

std::uint64_t ThreatSearch::ProofKey(std::uint64_t boardKey, Side a, bool attacking, int depth,
                                     int last) const {
    const auto state = static_cast<std::uint64_t>(last + 1) << 16 |
                       static_cast<std::uint64_t>(depth) << 1 | (attacking ? 1u : 0u);
    return boardKey ^ salt_[SideIndex(a)] ^ Mix64(state + 0x2545f4914f6cdd1dULL);
}

const ThreatSearch::ProofEntry* ThreatSearch::FindProof(std::uint64_t key) const {
    const std::size_t at = (key & (ProofSlots / 2 - 1)) * 2;
    for (std::size_t i = at; i < at + 2; ++i) {
        if (proofs_[i].key == key) {
            return &proofs_[i];
        }
    }
    return nullptr;
}

void ThreatSearch::StoreProof(std::uint64_t key, std::uint32_t pn, std::uint32_t dn,
                              std::uint64_t work) {
    // The node's own entry, or else the one with less work below it gives way.
    const std::size_t at = (key & (ProofSlots / 2 - 1)) * 2;
    std::size_t slot = at;
    if (proofs_[at + 1].key == key ||
        (proofs_[at].key != key && proofs_[at + 1].work < proofs_[at].work)) {
        slot = at + 1;
    }
    proofs_[slot] = ProofEntry{key, pn, dn, work};
}

bool ThreatSearch::Prove(Side attacker, int maxDepth, int& first) {
    if (proofs_.empty()) {
        proofs_.resize(ProofSlots);
    }
    std::uint32_t pn = 1;
    std::uint32_t dn = 1;
    int best = -1;
    // Under thresholds of Infinite the root returns only when solved or stopped.
    ProveNode(attacker, true, maxDepth, 0, -1, Infinite, Infinite, pn, dn, best);
    if (pn == 0) {
        first = best;
        return true;
    }
    return false;
}

void ThreatSearch::ProveNode(Side a, bool attacking, int depth, int ply, int last,
                             std::uint32_t thpn, std::uint32_t thdn, std::uint32_t& pn,
                             std::uint32_t& dn, int& best) {
    if (Tick()) {
        return;
    }
    const std::uint64_t nodesBefore = nodes_;
    const std::uint64_t boardKey = board_.Key();
    const std::uint64_t key = ProofKey(boardKey, a, attacking, depth, last);
    const std::size_t begin = children_.size();
    // The node's children, from the move lists; their numbers from the table, or else
    // their first ones.
    const auto addChild = [&](int sq, std::uint64_t childKey, std::uint32_t firstPn) {
        const ProofEntry* e = FindProof(childKey);
        children_.push_back(e != nullptr ? ProofChild{sq, e->pn, e->dn}
                                         : ProofChild{sq, firstPn, 1});
    };
    Verdict v = Verdict::Lost;
    int win = -1;
    if (ply < DeepestProof) {
        if (attacking) {
            const std::size_t from = moves_.size();
            v = ListAttacks(a, depth, last, win);
            if (v == Verdict::Open) {
                const int earlier = EarlierWin(boardKey ^ salt_[SideIndex(a)]);
                for (std::size_t i = from; i < moves_.size(); ++i) {
                    const int sq = moves_[i].sq;
                    // The move that won here before is searched first.
                    addChild(sq, ProofKey(boardKey ^ StoneKey(a, sq), a, false, depth - 1, sq),
                             sq == earlier ? 1u : FirstProof(LeavesOneReply(moves_[i]), ply));
                }
            }
            moves_.resize(from);
        } else {
            const std::size_t from = replies_.size();
            v = ListReplies(a);
            const Side d = Opponent(a);
            if (v == Verdict::Open) {
                for (std::size_t i = from; i < replies_.size(); ++i) {
                    const int sq = replies_[i];
                    addChild(sq, ProofKey(boardKey ^ StoneKey(d, sq), a, true, depth, last), 1);
                }
            }
            replies_.resize(from);
        }
    }
    if (v != Verdict::Open || children_.size() == begin) {
        // No move to attack with is a loss; no reply that the defender may play, a win.
        const bool won = v == Verdict::Won || (v == Verdict::Open && !attacking);
        pn = won ? 0 : Infinite;
        dn = won ? Infinite : 0;
        best = win;
        StoreProof(key, pn, dn, 1);
        return;
    }
    const Side mover = attacking ? a : Opponent(a);
    const std::size_t end = children_.size();
    for (;;) {
        // The attacker's node is won when one child is, the defender's when all are; the
        // most proving child is the one with the smallest number of that kind.
        std::uint64_t sum = 0;
        std::uint32_t least = Infinite;
        std::uint32_t second = Infinite;
        std::size_t pick = begin;
        for (std::size_t i = begin; i < end; ++i) {
            const ProofChild& c = children_[i];
            const std::uint32_t mine = attacking ? c.pn : c.dn;
            sum += attacking ? c.dn : c.pn;
            if (mine < least) {
                second = least;
                least = mine;
                pick = i;
            } else if (mine < second) {
                second = mine;
            }
        }
        const std::uint32_t other = least == 0 ? Infinite : Saturated(sum);
        pn = attacking ? least : other;
        dn = attacking ? other : least;
        best = children_[pick].sq;
        if (pn >= thpn || dn >= thdn || exhausted_) {
            break;
        }
        ProofChild& c = children_[pick];
        std::uint32_t childPn = 0;
        std::uint32_t childDn = 0;
        if (attacking) {
            childPn = PastSecond(second, thpn);
            childDn = thdn - dn + c.dn;
        } else {
            childDn = PastSecond(second, thdn);
            childPn = thpn - pn + c.pn;
        }
        const int sq = c.sq;
        board_.Play(sq, mover);
        std::uint32_t cpn = c.pn;
        std::uint32_t cdn = c.dn;
        int reply = -1;
        ProveNode(a, !attacking, attacking ? depth - 1 : depth, ply + 1, attacking ? sq : last,
                  childPn, childDn, cpn, cdn, reply);
        board_.Undo();
        children_[pick].pn = cpn;
        children_[pick].dn = cdn;
    }
    if (attacking && pn == 0) {
        NoteWin(boardKey ^ salt_[SideIndex(a)], best);
    }
    children_.resize(begin);
    StoreProof(key, pn, dn, nodes_ - nodesBefore);
}

} // namespace search
