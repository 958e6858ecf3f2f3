#pragma once

#include "board.h"
#include "board_host.h"
#include "game_host.h"
#include "game_moves.h"
#include "game_statistics.h"
#include "help_launcher.h"
#include "menu_table.h"
#include "option_transfer.h"
#include "player.h"
#include "search_worker.h"
#include "statistics_file.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppMenu;
class MainWindow;
class QAction;
class QMainWindow;
class ReviewWindow;
class TkvDat;
class TkvWin;

// The application object: owns the game record, builds the main window around the board
// window, holds the game state and carries out every transition of the game flow and
// every command of the menu. At every strength the computer's moves, the hints and the
// demonstration's moves are searched on the search worker's thread; every command that
// changes the position, pauses, or leaves the game or the demonstration stops that search
// first, and an answer is played only for the search that is still current, on the
// position it was asked for.
class TkvApp : public QObject, public GameHost, public BoardHost {
    Q_OBJECT

public:
    using SoundPlayer = std::function<bool(unsigned event)>;
    using SearchFunction = SearchWorker::SearchFunction;

    // Plays the start-up sound through the given player; help topics open through the
    // given launcher; the computer searches with the given function (search::ChooseMove
    // unless one is given).
    explicit TkvApp(SoundPlayer sound, HelpLauncher help = HelpLauncher(),
                    SearchFunction search = {});
    ~TkvApp() override;

    // Reads the settings, makes the game record, the board window and the main window,
    // shows it and starts the demonstration. Answers false when the settings file could
    // not be read; the message has been shown then and the program is to end.
    bool InitInstance();
    // Asks whether the program may close (the exit question).
    bool CanClose();
    // The folder the file dialogs for saved games open in; the current directory unless
    // set.
    void SetGamesFolder(const QString& folder) { GamesFolder = folder; }
    // Where the file dialogs of saved games and game records open: the games folder, or
    // the current folder when none was set.
    QString PlayersFolder() const;

    // Game flow.
    int GetGameState() const override;
    bool IsCommandEnabled(int id) const override;
    void RefreshBoard() override;
    void AfterMove() override;
    // On every tick of a game being played: plays the answer that has come in, or starts
    // the search if none runs (the search normally starts as soon as the computer is to
    // move, without waiting for a tick).
    void ComputerTurn() override;
    // On every sixth tick of the demonstration: asks the search worker for the move of the
    // side to move, by the one-move rule, unless an answer is still out; the answer is
    // played when it comes in, if the demonstration it was asked for still runs.
    void DemonstrationTurn() override;
    // Whether the computer's search is running for the current position (the
    // demonstration's included).
    bool IsThinking() const { return Pending.has_value(); }

    // Commands.
    void CmStart() override;
    void CmPause() override;
    void CmSaveGame();
    void CmResumeGame();
    // Writes the game's moves as a record, SGF or PSQ by the extension of the name chosen.
    void CmSaveRecord();
    void CmEndGame() override;
    void CmDemo();
    // The review window: of the game on the board (a game being played pauses), or when
    // none is being played of the last one, until a new one starts; or of a game record
    // chosen in a file dialog.
    void CmReview();
    void CmOpenRecord();
    void CmRecords();
    void CmStatistics();
    void CmExit() override;
    void CmOptions();
    void CmSaveOptions();
    void CmRestoreOptions();
    void CmEnlarge();
    void CmShrink();
    void CmAutoFit();
    void CmSound();
    // The computer's strength. A search running at another strength is stopped and started
    // again at this one.
    void CmLevel(Strength level);
    void CmUndo() override;
    void CmSkip() override;
    void CmHint() override;
    void CmHelpContents() override;
    void CmHelpOverview();
    void CmHelpMenu();
    void CmHelpKeys();
    void CmHelpPanel();
    void CmAbout();

    // Carries out the command with the given id, as its menu item or accelerator does.
    void Command(int id);

    // Reads a game-record file (SGF, PSQ) for its review: true with the game, or false
    // with the reason, in Russian (UTF-8). Without a reader "Открыть запись..." is off.
    using RecordReader =
        std::function<bool(const std::string& path, GameMoves& game, std::string& error)>;
    void SetRecordReader(RecordReader reader) { ReadRecord = std::move(reader); }
    // Reads the record file and opens its review, or tells the reason it cannot be read;
    // answers whether the review opened.
    bool OpenRecordFile(const QString& path);
    // Opens the review window for a game; one open before closes.
    void OpenReview(const GameMoves& game, const QString& title);
    // The review's "Играть отсюда": a game from the end of the moves given, with the
    // options of now. A game being played is given up after the question; answers whether
    // the game started.
    bool PlayFrom(const GameMoves& game);
    ReviewWindow* GetReviewWindow() const;

    TkvDat* GetGame() const { return Game.get(); }
    const GameStatistics& GetStatistics() const { return Stats; }
    SearchWorker* GetSearchWorker() const { return Worker.get(); }
    TkvWin* GetBoardWindow() const { return BoardWindow; }
    QMainWindow* GetMainWindow() const;
    // The menu item of a command, or null.
    QAction* MenuAction(int id) const;

private:
    class ModalScope;

    enum class SearchPurpose { Turn, Hint, Demonstration };
    struct SearchRequest {
        search::Position Position;
        SearchPurpose Purpose = SearchPurpose::Turn;
    };
    struct SearchAnswer {
        SearchRequest Request;
        search::Outcome Outcome;
    };

    // In a game being played and not behind one of the application's dialogs, starts the
    // search for the computer's move when the computer is to move and nothing is searched
    // or waiting to be played yet.
    void ThinkIfComputerToMove();
    // Starts the search for the side to move, at the game's strength or, for the
    // demonstration, at strength 1; a search running is stopped first.
    void StartSearch(SearchPurpose purpose);
    // Stops the running search and forgets an answer not yet played: from here on no
    // answer of an earlier search is played.
    void CancelSearch();
    void SearchAnswered(std::uint64_t generation, const search::Outcome& outcome);
    // Plays the answer that has come in, once the game is played again (not behind a
    // dialog), if it is still current and its position still stands; the demonstration's
    // answer is played at once, behind a dialog too, as the demonstration goes on there.
    void PlayReadyAnswer();

    // Enters a raw game state with the whole sequence every transition needs: the state,
    // the board window showing it (squares, panel captions, refresh) and the commands.
    void EnterState(int state);
    void InitMainWindow();
    // Brings the enabled states and check marks of the menu items up to date with the
    // game state and the options.
    void UpdateCommands();
    void ShowGameOver(int c);
    // The winner dialog, then the result entered, saved and shown in the record tables.
    void EnterRecord(int side);
    // Reads the statistics file at the start, telling the player of one that cannot be read.
    void LoadStatistics();
    // Counts a game just ended in the statistics and writes them, if one person played it
    // against the computer; r is GameResult's answer, 0 for a game ended unfinished.
    void CountGame(int r);
    // A help topic from the menu: a game being played is paused first.
    void OpenHelpTopic(int context);
    // Opens the help file at a context number, as the options dialog's help button does.
    void OpenHelp(int context);
    // The file dialog for saving (true) or resuming a game; the chosen path, or empty.
    QString ChooseGameFile(bool save);
    // The file dialog for a game record; the chosen path with its format's extension, or
    // empty.
    QString ChooseRecordFile();
    // Tells the player that the settings file could not be read or written.
    void ReportSettings(SettingsResult result);
    bool PlaySound(unsigned event) const;
    // Keeps the moves of the game on the board for a later review, before it goes or
    // once it is decided; a game without moves leaves the last one kept.
    void KeepLastGame();

    std::unique_ptr<TkvDat> Game;
    TkvWin* BoardWindow = nullptr;
    std::int32_t GameState = gsTransition;
    bool ModalOpen = false;
    // The weakest strength the computer played at since the game began: a game counts in
    // the statistics at that strength.
    Strength GameLevel;

    GameStatistics Stats;
    StatisticsFile StatsFile;

    std::unique_ptr<SearchWorker> Worker;
    std::uint64_t Generation = 0;         // of the current search; bumped by every stop
    std::optional<SearchRequest> Pending; // the search running
    std::optional<SearchAnswer> Ready;    // its answer, until it is played

    std::optional<GameMoves> LastGame; // the last game played, for its review
    RecordReader ReadRecord;
    QPointer<ReviewWindow> Review;

    SoundPlayer Sound;
    HelpLauncher Help;
    QString GamesFolder;
    std::unique_ptr<MainWindow> Frame;
    AppMenu* Menu = nullptr; // owned by the main window
};

// The one application object, set at start-up.
extern TkvApp* TheApp;
