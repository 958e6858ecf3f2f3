#pragma once

#include "computer_player.h"
#include "game_moves.h"
#include "line_scan.h"
#include "option_source.h"
#include "option_transfer.h"
#include "settings_file.h"

#include <cstdint>
#include <functional>
#include <string>

class GameHost;

// The game record: the board, whose turn it is, the move, hint and time counters, the two
// last-move marks and the five game options. It holds the rules of placing, taking back
// and passing moves; the application reads it through the queries and changes it only
// through the operations. It knows nothing of windows: it calls back through a GameHost
// and plays sound events through the function it is given.
//
// It answers the option queries itself, so a settings file takes its options from it, and
// reaches the settings file only through the opener it is given.
//
// The members are defined by topic: the rules in game_record.cpp, the computer's moves in
// game_record_computer.cpp, the saved-game file in saved_game.cpp, the option transfer and
// the scoreline in option_transfer.cpp, the way to and from the settings file in
// option_store.cpp.
class TkvDat : public OptionSource {
public:
    using SoundPlayer = std::function<void(int event)>;

    // Counters that grow through placements and hints stop here (2 to the power 24).
    static constexpr std::int32_t CounterCap = 16777216;

    explicit TkvDat(const OptionSource* settings = nullptr);
    ~TkvDat() override = default;

    TkvDat(const TkvDat&) = delete;
    TkvDat& operator=(const TkvDat&) = delete;

    // The application the record reports to, and the sound player; either may be absent.
    void SetHost(GameHost* host) { Host = host; }
    void SetSoundPlayer(SoundPlayer player) { Sound = std::move(player); }
    // How the record opens the settings file; without one, a store answers NotWritten and
    // a reload changes nothing and answers NotWritten.
    void SetSettingsOpener(SettingsOpener opener) { OpenSettings = std::move(opener); }

    // The built-in options, GameRecordDefaults.
    void SetDefaults();
    // Starts an empty game, first taking the options (and the strength) from the settings,
    // if given.
    void Reset(const OptionSource* settings = nullptr);

    // Queries.
    int GetCell(int y, int x) const;
    int SideToMove() const;
    bool IsHumanToMove() const;
    bool IsBoardFull() const;
    int GetMarkX(int i) const { return MarkX[i & 1]; }
    int GetMarkY(int i) const { return MarkY[i & 1]; }
    int GetHumanPlays(int i) const override { return (i == 0 || i == 1) ? HumanPlays[i] : 0; }
    int GetAllowed(int i) const override { return (i >= 0 && i <= 2) ? Allowed[i] : 0; }
    int GetFirstSide() const override { return FirstSide; }
    std::int32_t GetMoveCount() const { return MoveCount; }
    int GetWinLength() const override { return WinLength; }
    // The computer's strength; kept with the options.
    Strength GetLevel() const override { return Level; }
    void SetLevel(Strength level) { Level = level; }
    std::int32_t GetClock() const { return Clock; }
    std::int32_t GetHintCount(int i) const { return HintCount[i & 1]; }
    bool CanUndo() const;
    // The game's moves in order, from the position it started from: a new game starts an
    // empty list, a loaded one a list whose set-up is the loaded position. Each placement
    // and skip adds a move (a placement after CountHint is marked as the hint), and an undo
    // takes back the entries of the two stones it removes.
    const GameMoves& GetMoves() const { return History; }

    // Play.
    bool PlaceMove(int y, int x);
    void Undo();
    void Skip();
    void Hint();
    // A hint's bookkeeping without its move, for a hint whose move is found elsewhere:
    // while a game is played with hints allowed, plays sound event 6, counts a hint for
    // the side to move and answers true; otherwise does nothing and answers false.
    bool CountHint();
    void TickClock();

    // −1 for a full board without a line, 0 while undecided, else the winning side; a win
    // puts the ends of the winning line into the marks.
    int GameResult();

    // The computer's moves. Their random squares come from the record's own generator,
    // seeded here; a record not seeded draws the generator's default sequence.
    void SeedRandom(std::uint64_t seed) { Random.seed(seed); }
    void ComputerMove();
    void RandomMove();
    void ComputerTurn();

    // The saved-game file, 283 bytes. Save replaces the file whole (ReplaceFile): the old
    // file stays until the new one is complete and on the disk, and no temporary file is
    // left behind; it answers false when no name is given or anything fails, and for an
    // existing file that may not be written. Load answers false, leaving
    // the record as it was, for a missing or unreadable file and for one that Save could
    // not have written (wrong length, a value out of range, a mark not on its own stone, a
    // board that already holds a winning line or is full).
    bool Save(const std::string& fileName) const;
    bool Load(const std::string& fileName);
    // Starts a game from a recorded position, as a resumed game starts: the set-up stones
    // and the first `moves` moves of `game` on the board and in the move list, the side to
    // move, the last moves, the hints and the clock as the record has them there, and the
    // record's first side and winning length; the other options stay. Answers false,
    // leaving the record as it was, when the game cannot be played from there: a board not
    // 16 x 16, the exact-length rule, a winning length out of range, a move off the board
    // or on a taken square, or a position with a line or a full board.
    bool StartFrom(const GameMoves& game, std::size_t moves);

    // The options into the options dialog's record.
    void OptionsToDialog(OptionsTransfer& transfer) const;
    // The won game's result into the winner dialog's record (calls GameResult).
    void FillScoreline(Scoreline& line);

    // Takes the options the dialog left: on a good winning length stores them when the
    // save box is ticked, then sets them and starts a new game. Writes the options into
    // the settings file. Reads the options from the settings file and starts a new game.
    // Each leaves everything as it was when the settings file cannot be understood.
    OptionsResult OptionsFromDialog(const OptionsTransfer& transfer);
    SettingsResult StoreOptions() const;
    SettingsResult ReloadOptions();

private:
    void TakeOptions(const OptionSource& options);
    // Starts the move list from the position on the board.
    void StartHistory();
    // Takes the entry of the stone on (x, y) out of the move list, or out of its set-up.
    void ForgetStone(int x, int y);
    int HostState() const;
    void PlaySound(int event) const;

    BoardCells Board{};
    std::int32_t MoveCount = 0;
    std::int8_t FirstSide = 0;
    std::int8_t WinLength = 5;
    std::int32_t Clock = 0;
    std::uint8_t HumanPlays[2]{};
    std::uint8_t Allowed[3]{};
    std::int8_t MarkX[2]{-1, -1};
    std::int8_t MarkY[2]{-1, -1};
    std::int32_t HintCount[2]{};
    Strength Level;
    GameMoves History;
    bool HintNext = false; // the next placement is a hint's move
    SquareRandom Random;

    GameHost* Host = nullptr;
    SoundPlayer Sound;
    SettingsOpener OpenSettings;
};

// The character shown for a cell byte: 'X' for crosses, '0' for noughts, else a blank.
char SideChar(int cell);
