#pragma once

#include "budget.h"
#include "line_board.h"
#include "move_generation.h"

#include <cstdint>
#include <vector>

// Threat-space search: does the attacker, to move, win by a chain of threats the defender
// must answer? With fours only (VCF: every attacking move makes a winning square, the
// defender's one answer is to take it) or also with threes (VCT: moves after which the
// attacker threatens to make two winning squares at once; the defender may take any square
// of the threatening windows or make a four of his own). A defender's four is answered
// first, and the attack goes on only if the answer keeps the threat.
//
// By fours the search deepens one attacking move at a time, so the shortest win is found
// first. By threes, where the tree is far wider, it is a proof-number search that goes
// where a proof or a refutation is nearest, and finds a win, not always the shortest. Each
// has a node limit of its own on top of the shared budget; when either runs out the answer
// is "no win found", never a false win (threes may miss a defence in rare shapes: a VCT is
// a strong hint, a VCF a proof).
namespace search {

class ThreatSearch {
public:
    ThreatSearch(LineBoard& board, Budget& budget, std::uint64_t nodeLimit)
        : board_(board), budget_(&budget), nodeLimit_(nodeLimit) {}

    // True when side `attacker`, to move, wins within `maxDepth` attacking moves; `first`
    // is then its first move and, by fours, `depth` the number of attacking moves.
    bool Find(Side attacker, bool threes, int maxDepth, int& first, int* depth = nullptr);
    // Lets the next searches follow the wins found so far. `addedStones` is the key of the
    // stones the position gained since (StoneKey of each): positions are matched as if
    // those were not there, so after a root move the attack found before it is tried
    // first and a move that does not stop it is refuted with fewer nodes. The searches by
    // fours then begin at `fromDepth` attacking moves.
    void FollowEarlierWins(std::uint64_t addedStones, int fromDepth) {
        winMask_ = addedStones;
        fromDepth_ = fromDepth;
    }
    // Goes on under another budget (which must outlive the searches); what was learnt stays.
    void UseBudget(Budget& budget) { budget_ = &budget; }
    // Starts a new node limit for the next searches; what was learnt stays.
    void Restart(std::uint64_t nodeLimit) {
        nodeLimit_ = nodeLimit;
        nodes_ = 0;
        exhausted_ = false;
    }
    // By threes, the proof-number search (the default) or the deepening search of the fours,
    // which the tests keep as the reference the proof numbers must agree with.
    void UseProofNumbers(bool on) { proofNumbers_ = on; }
    // True once the node limit or the budget has stopped a search.
    bool Exhausted() const { return exhausted_; }
    std::uint64_t Nodes() const { return nodes_; }

private:
    // `last` is the attacker's last attacking stone, -1 before the first.
    // `a` is the attacker. Each leaves the move stacks as it found them ...
    bool Attack(Side a, int depth, int ply, int last);
    bool Defend(Side a, int depth, int ply, int last);
    // ... around these, which list their moves on the stacks from `begin` on.
    bool AttackFrom(std::size_t begin, Side a, int depth, int ply, int last);
    bool DefendFrom(std::size_t begin, Side a, int depth, int ply, int last);
    // The search by threes: a depth-first proof-number search (df-pn) over the same nodes.
    // Each node keeps its proof number (how many more nodes must be won to prove the
    // attacker's win, at least) and disproof number in a table; the search goes down the
    // most proving child until a number passes its threshold. It needs no iterative
    // deepening, and what a search under one limit learnt is where the next one begins.
    bool Prove(Side attacker, int maxDepth, int& first);
    // Searches the node until its numbers reach the thresholds; leaves them in pn and dn,
    // and the node's most proving move in best.
    void ProveNode(Side a, bool attacking, int depth, int ply, int last, std::uint32_t thpn,
                   std::uint32_t thdn, std::uint32_t& pn, std::uint32_t& dn, int& best);
    struct ProofEntry {
        std::uint64_t key = 0;
        std::uint32_t pn = 1;
        std::uint32_t dn = 1;
        std::uint64_t work = 0; // nodes searched below it, for replacement
    };
    std::uint64_t ProofKey(std::uint64_t boardKey, Side a, bool attacking, int depth,
                           int last) const;
    const ProofEntry* FindProof(std::uint64_t key) const;
    void StoreProof(std::uint64_t key, std::uint32_t pn, std::uint32_t dn, std::uint64_t work);
    static constexpr std::size_t ProofSlots = 1u << 16;
    struct ProofChild {
        int sq;
        std::uint32_t pn;
        std::uint32_t dn;
    };

    // What a node's side to move has: a win, a loss, or moves to try.
    enum class Verdict { Won, Lost, Open };
    // The attacker's moves, best first, onto `moves_` (`win`: its winning move when Won) ...
    Verdict ListAttacks(Side a, int depth, int last, int& win);
    // ... and the defender's replies onto `replies_`. Won and Lost are the attacker's.
    Verdict ListReplies(Side a);
    // sq lies on one of the lines through `last`, within a winning length of it.
    bool Related(int sq, int last) const;
    // A reply, listed once per position; and the squares of the lines through the
    // attacker's threat square sq where its stone would make a four (taking one breaks
    // the line).
    void AddReply(int sq);
    void AddLineReplies(Side a, int sq);
    bool Tick();
    // Attacks already searched in vain to a depth, by position.
    bool KnownFailure(std::uint64_t key, int depth) const;
    void NoteFailure(std::uint64_t key, int depth);
    // The attacking move that won from a position before (-1: none), matched through the
    // mask of added stones.
    int EarlierWin(std::uint64_t key) const;
    void NoteWin(std::uint64_t key, int sq);

    struct FailEntry {
        std::uint64_t key = 0;
        int depth = -1;
    };
    static constexpr std::size_t FailureSlots = 1u << 14;
    struct WinEntry {
        std::uint64_t key = 0;
        int sq = -1;
    };
    static constexpr std::size_t WinSlots = 1u << 14;

    LineBoard& board_;
    Budget* budget_;
    std::uint64_t nodeLimit_;
    std::uint64_t nodes_ = 0;
    bool exhausted_ = false;
    bool threes_ = false;
    bool proofNumbers_ = true;
    int first_ = -1;
    std::vector<FailEntry> failures_;
    std::vector<WinEntry> wins_;
    std::uint64_t winMask_ = 0;
    int fromDepth_ = 1;
    // The moves and replies of the nodes on the path, each node's after its parent's: no
    // node allocates lists of its own.
    std::vector<ScoredMove> moves_;
    std::vector<int> replies_;
    std::vector<ProofEntry> proofs_; // in buckets of two
    std::vector<ProofChild> children_;
    std::vector<int> stamp_; // replies already listed, by epoch
    int epoch_ = 0;
    std::uint64_t salt_[2]{};
};

} // namespace search
