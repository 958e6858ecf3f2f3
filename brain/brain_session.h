#pragma once

#include "line_scan.h"

#include <string>
#include <string_view>
#include <vector>

// One game of the text protocol that gomoku tournament managers speak: a command a line
// in, reply lines out. The brain's own stones are side 1 and the opponent's side 2, and
// its moves are exactly those of the computer player for side 1.
class BrainSession {
public:
    BrainSession();

    // Handles one input line and answers the lines to print (often one, sometimes none).
    std::vector<std::string> Handle(std::string_view line);
    // True once END has been read.
    bool Finished() const { return Ended; }

private:
    std::vector<std::string> Command(std::string_view command, std::string_view rest);
    std::vector<std::string> BoardLine(std::string_view line);
    // Chooses the brain's move, records it and answers it as "x,y".
    std::string Move();

    BoardCells Board{};
    BoardCells Pending{}; // the position being read between BOARD and DONE
    bool ReadingBoard = false;
    int WinLength = 5;
    bool Ended = false;
};
