// The end-to-end suite beats the computer with a stored sequence of moves; replaying it on
// the engine shows at once, without a display, when a rule change makes it stale.
#include "game_record.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(WinningMoves, TheStoredWinStillBeatsTheComputer) {
    std::ifstream in(STAVORIN_WINNING_MOVES);
    ASSERT_TRUE(in) << STAVORIN_WINNING_MOVES;
    TkvDat game; // a person plays crosses and moves first, five in a row
    std::string line;
    int crosses = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        int cx = -1;
        int cy = -1;
        ASSERT_TRUE(fields >> cx >> cy) << line;
        ASSERT_TRUE(game.PlaceMove(cy, cx)) << line;
        ++crosses;
        int nx = -1;
        int ny = -1;
        if (fields >> nx >> ny) {
            ASSERT_EQ(game.GameResult(), 0) << "crosses won early, at " << line;
            game.ComputerTurn();
            EXPECT_EQ(game.GetCell(ny, nx), Noughts) << "the computer answered elsewhere: " << line;
            ASSERT_EQ(game.GetMoveCount(), 2 * crosses);
        }
    }
    EXPECT_EQ(game.GameResult(), Crosses);
}

} // namespace
