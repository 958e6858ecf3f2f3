// The computer's moves on the game record: its own turn, a hint's move and the random
// fallback when no side has a line that can still reach the winning length.
#include "game_record.h"

#include "computer_player.h"

void TkvDat::ComputerMove() {
    if (GameResult() != 0) {
        return;
    }
    int x = 0;
    int y = 0;
    if (ChooseComputerSquare(Board, SideToMove(), WinLength, Random, x, y)) {
        PlaceMove(y, x); // last: the host may reset the game from inside it
    }
}

void TkvDat::RandomMove() {
    if (GameResult() != 0) {
        return;
    }
    // The board is not full, so an empty square turns up in the end.
    for (;;) {
        const int y = RandomCoordinate(Random);
        const int x = RandomCoordinate(Random);
        if (PlaceMove(y, x)) {
            return;
        }
    }
}

void TkvDat::ComputerTurn() {
    if (IsHumanToMove()) {
        return;
    }
    ComputerMove();
}
