/*
 * Applies the rules of one game to its board, turn counter, last-move marks, hint counts and move
 * list. Placing, skipping and undoing keep these in step with each other, because the side to move
 * is worked out from the move count and an undo finds its stones through the marks. Undo, skip and
 * hints ask the host for the game state and the options for leave first, while a placement needs
 * only an empty square. Calls to the host come after the record is complete.
 */
#include "game_record.h"

#include "board.h"
#include "computer_player.h"
#include "game_host.h"
#include "option_source.h"

#include <algorithm>
#include <cstring>

namespace {

// A plain increment that wraps instead of overflowing, for the counters without a cap.
std::int32_t Increment(std::int32_t v) {
    // The unsigned sum makes 2147483647 step to -2147483648, where a signed addition would be
    // undefined.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + 1u);
}

std::uint8_t AsFlag(int v) {
    return v != 0 ? 1 : 0;
}

} // namespace

char SideChar(int cell) {
    switch (cell) {
    case 1:
        return 'X';
    case 2:
        return '0';
    default:
        return ' ';
    }
}

TkvDat::TkvDat(const OptionSource* settings) {
    SetDefaults();
    Reset(settings);
}

void TkvDat::SetDefaults() {
    TakeOptions(GameRecordDefaults);
}

void TkvDat::SetLevel(int level) {
    Level = static_cast<std::int8_t>(std::clamp(level, MinLevel, MaxLevel));
}

void TkvDat::TakeOptions(const OptionSource& options) {
    HumanPlays[0] = AsFlag(options.GetHumanPlays(0));
    HumanPlays[1] = AsFlag(options.GetHumanPlays(1));
    for (int i = 0; i < 3; ++i) {
        Allowed[i] = AsFlag(options.GetAllowed(i));
    }
    FirstSide = static_cast<std::int8_t>(options.GetFirstSide());
    WinLength = static_cast<std::int8_t>(options.GetWinLength());
    SetLevel(options.GetLevel());
}

// Options come first and the history last, since StartHistory reads the winning length, the side
// to move and the board. A null settings pointer keeps the current options and only empties the
// game.
void TkvDat::Reset(const OptionSource* settings) {
    if (settings != nullptr) {
        TakeOptions(*settings);
    }
    Clock = 0;
    MoveCount = 0;
    MarkX[0] = MarkX[1] = MarkY[0] = MarkY[1] = -1;
    HintCount[0] = HintCount[1] = 0;
    std::memset(Board, 0, sizeof Board);
    StartHistory();
}

void TkvDat::StartHistory() {
    History = GameMoves{};
    History.WinLength = WinLength;
    // The history names the side as 1 or 2, while the record's own FirstSide is 0 or 1, so the
    // value goes through SideToMove.
    History.FirstSide = SideToMove();
    History.StartClock = Clock;
    for (int y = 0; y < BoardSize; ++y) {
        for (int x = 0; x < BoardSize; ++x) {
            if (Board[y][x] != 0) {
                History.Setup.push_back({x, y, Board[y][x]});
            }
        }
    }
    // A hint counted before the restart must not mark the first placement after it.
    HintNext = false;
}

// Looks through the moves from the newest back, and tries the set-up only when no move matches, as
// for a stone that was on the board when the list was started.
void TkvDat::ForgetStone(int x, int y) {
    const auto move = std::find_if(History.Moves.rbegin(), History.Moves.rend(),
                                   [x, y](const GameMove& m) { return m.X == x && m.Y == y; });
    if (move != History.Moves.rend()) {
        // The base of a reverse iterator points one element past it, so it is advanced once to
        // erase the move that was found.
        History.Moves.erase(std::next(move).base());
        return;
    }
    std::erase_if(History.Setup, [x, y](const SetupStone& s) { return s.X == x && s.Y == y; });
}

int TkvDat::GetCell(int y, int x) const {
    return IsInside(x, y) ? Board[y][x] : 0;
}

int TkvDat::SideToMove() const {
    // Computed wide and masked so that any stored count gives side 1 or 2.
    const std::int64_t turn = std::int64_t{FirstSide} + MoveCount;
    return static_cast<int>(turn & 1) + 1;
}

bool TkvDat::IsHumanToMove() const {
    return HumanPlays[SideIndex(SideToMove())] != 0;
}

bool TkvDat::IsBoardFull() const {
    return IsFull(Board);
}

// Both marks must hold a square, so a side whose latest move was a skip blocks the undo until it
// has placed again.
bool TkvDat::CanUndo() const {
    return HostState() == gsPlaying && Allowed[0] != 0 && MoveCount > 1 && MarkX[0] != -1 &&
           MarkY[0] != -1 && MarkX[1] != -1 && MarkY[1] != -1;
}

bool TkvDat::PlaceMove(int y, int x) {
    if (!IsInside(x, y) || Board[y][x] != 0) {
        return false;
    }
    // The side must be read before the count goes up, because the count decides it.
    const int s = SideToMove();
    Board[y][x] = static_cast<std::uint8_t>(s);
    MarkX[SideIndex(s)] = static_cast<std::int8_t>(x);
    MarkY[SideIndex(s)] = static_cast<std::int8_t>(y);
    MoveCount = MoveCount >= CounterCap ? CounterCap : MoveCount + 1;
    History.Moves.push_back({x, y, s, HintNext, Clock});
    // The hint flag covers one placement only; a refused placement returns earlier and leaves it
    // set.
    HintNext = false;
    // AfterMove may wind up a decided game: open modal dialogs, reset this record and
    // start another game. So the call-outs come last, and neither this function nor any
    // caller may rely on the record after them.
    if (Host != nullptr) {
        Host->RefreshBoard();
        Host->AfterMove();
    }
    return true;
}

void TkvDat::Undo() {
    if (!CanUndo()) {
        return;
    }
    PlaySound(4);
    // Taking off two keeps the parity, so the same side is to move afterwards. CanUndo has made
    // sure that the count is at least 2.
    MoveCount -= 2;
    for (int i = 0; i < 2; ++i) {
        if (IsInside(MarkX[i], MarkY[i])) {
            Board[MarkY[i]][MarkX[i]] = 0;
            ForgetStone(MarkX[i], MarkY[i]);
        }
    }
    HintNext = false;
    // With the marks cleared, a second undo is refused until both sides have placed again.
    MarkX[0] = MarkX[1] = MarkY[0] = MarkY[1] = -1;
    if (Host != nullptr) {
        Host->RefreshBoard();
    }
}

void TkvDat::Skip() {
    if (HostState() != gsPlaying || Allowed[1] == 0) {
        return;
    }
    PlaySound(5);
    const int s = SideToMove();
    // An empty mark records that this side's latest move has no stone to take back.
    MarkX[SideIndex(s)] = -1;
    MarkY[SideIndex(s)] = -1;
    MoveCount = Increment(MoveCount);
    History.Moves.push_back({-1, -1, s, false, Clock});
    HintNext = false;
    if (Host != nullptr) {
        Host->RefreshBoard();
    }
}

void TkvDat::Hint() {
    if (CountHint()) {
        ComputerMove();
    }
}

bool TkvDat::CountHint() {
    if (HostState() != gsPlaying || Allowed[2] == 0) {
        return false;
    }
    PlaySound(6);
    const int s = SideToMove();
    if (HintCount[SideIndex(s)] < CounterCap) {
        ++HintCount[SideIndex(s)];
    }
    // PlaceMove reads this flag and clears it, so it has to be set before the hint's move is
    // placed.
    HintNext = true;
    return true;
}

void TkvDat::TickClock() {
    Clock = Increment(Clock);
}

// More than a query: a win or a full board overwrites the last-move marks, and only an undecided
// game leaves them alone.
int TkvDat::GameResult() {
    // A line decides the game even when its stone filled the last square.
    Run run;
    const int winner = FindWinner(Board, WinLength, run);
    if (winner != 0) {
        MarkX[0] = static_cast<std::int8_t>(run.startX);
        MarkY[0] = static_cast<std::int8_t>(run.startY);
        MarkX[1] = static_cast<std::int8_t>(run.endX);
        MarkY[1] = static_cast<std::int8_t>(run.endY);
        return winner;
    }
    if (IsBoardFull()) {
        MarkX[0] = MarkX[1] = MarkY[0] = MarkY[1] = -1;
        return -1;
    }
    return 0;
}

int TkvDat::HostState() const {
    // Without a host the game counts as stopped, which turns off undo, skip and hints.
    return Host != nullptr ? Host->GetGameState() : gsStopped;
}

void TkvDat::PlaySound(int event) const {
    if (Sound) {
        Sound(event);
    }
}
