#pragma once

#include "alpha_beta.h"
#include "strength.h"

#include <chrono>
#include <cstdint>

// Everything a strength is, in one table: what it searches, how long it looks in the game,
// how its time is shared between the phases of a move, and whether it takes all the time
// a tournament manager gives. ChooseMove and the front's queries read it; nothing else
// says what a strength does.
namespace search {

// The hundredths of a move's time each phase may take at most; the alpha-beta search has
// what they leave. The threat searches are cheap where there is no threat and stop early
// where there is one, so their shares are ceilings rather than what they use.
struct PhaseShares {
    int ownFours = 10;    // the mover's win by fours (VCF)
    int ownThrees = 10;   // the mover's win by threes (VCT)
    int theirFours = 5;   // finding the opponent's win by fours, were it to move ...
    int stopFours = 15;   // ... and the root moves that stop it
    int theirThrees = 20; // the same for the opponent's win by threes
    int stopThrees = 50;
};

struct StrengthProfile {
    // Plays the engine's one-move rule where the rule can play (16 x 16, the game's rule, no
    // blocked square); elsewhere it searches with the settings below.
    bool oneMoveRule = false;
    SearchSettings search; // the alpha-beta search's shape (its seed is the caller's)
    int vcfDepth = 0;      // attacking moves of the own VCF (0: none)
    std::uint64_t vcfNodes = 0;
    bool defendVcf = false; // keep only root moves that stop the opponent's VCF
    int vctDepth = 0;       // attacking moves of the own VCT (0: none)
    std::uint64_t vctNodes = 0;
    // Keep only root moves that stop the opponent's VCT; after its VCF, leave out the moves
    // that stop the VCF but that its VCT refutes.
    bool defendVct = false;
    std::uint64_t defaultNodes = 0; // the budget when the caller sets neither time nor nodes
    PhaseShares shares;
    // The time of a move in the game; zero for none (the one-move rule needs none).
    std::chrono::milliseconds gameTime{0};
    // Under a tournament manager: true when it takes all the time the manager allows a
    // move; otherwise its game time is a ceiling, since a longer look would make it another
    // strength.
    bool takesWholeTurn = false;
};

const StrengthProfile& ProfileOf(Strength strength);

} // namespace search
