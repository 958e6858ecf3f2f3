#include "tkv_app.h"

#include "app_menu.h"
#include "artwork.h"
#include "board.h"
#include "command_rules.h"
#include "file_update.h"
#include "game_file_dialog.h"
#include "game_notation.h"
#include "game_record.h"
#include "main_window.h"
#include "menu_table.h"
#include "review_window.h"
#include "scale.h"
#include "tkv_end.h"
#include "tkv_fdm.h"
#include "tkv_hst.h"
#include "tkv_ini.h"
#include "tkv_msg.h"
#include "tkv_set.h"
#include "tkv_stt.h"
#include "tkv_win.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRandomGenerator>

#include <algorithm>
#include <utility>

TkvApp* TheApp = nullptr;

namespace {

// Templates of the message dialogs used by the game flow.
constexpr int MsgAbout = 7501;
constexpr int MsgSettingsUnreadable = 7502;
constexpr int MsgOptionsRejected = 7503;
constexpr int MsgDraw = 7504;
constexpr int MsgComputerWon = 7505;
constexpr int MsgExit = 7506;
constexpr int MsgEndGame = 7507;
constexpr int MsgGameNotSaved = 7508;
constexpr int MsgOptionsNotStored = 7509;
constexpr int MsgRecordNotSaved = 7510;
constexpr int MsgRecordNotPsq = 7511;
constexpr int MsgTablesNotSaved = 7513;
constexpr int MsgRecordUnreadable = 7512;
constexpr int DemoOverDraw = 7561; // 7562 crosses won, 7563 noughts won

} // namespace

// Marks the span of one of the application's own modal dialogs: a game being played
// reads as paused meanwhile.
class TkvApp::ModalScope {
public:
    explicit ModalScope(TkvApp& app) : App(app) {
        App.ModalOpen = true;
        App.UpdateCommands();
    }
    ~ModalScope() {
        App.ModalOpen = false;
        App.UpdateCommands();
    }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    TkvApp& App;
};

TkvApp::TkvApp(SoundPlayer sound, HelpLauncher help, SearchFunction search)
    : Worker(std::make_unique<SearchWorker>(
          [this](std::uint64_t generation, const search::Outcome& outcome) {
              SearchAnswered(generation, outcome);
          },
          std::move(search))),
      Sound(std::move(sound)), Help(std::move(help)) {
    PlaySound(1);
}

TkvApp::~TkvApp() {
    // The search threads are stopped and joined before anything they report to goes.
    Worker.reset();
    if (TheApp == this) {
        TheApp = nullptr;
    }
}

bool TkvApp::PlaySound(unsigned event) const {
    return Sound ? Sound(event) : false;
}

// ---------------------------------------------------------------------------------------
// Start-up and the main window

bool TkvApp::InitInstance() {
    GameState = gsTransition;
    ModalOpen = false;
    {
        TkvIni settings;
        if (settings.IsUnreadable()) {
            TkvMsg(nullptr, MsgSettingsUnreadable).Execute();
            return false;
        }
        Game = std::make_unique<TkvDat>(&settings);
    }
    // The record's own random squares (its one-move rule when a search brings no move)
    // are seeded from the same source as the searches.
    Game->SeedRandom(QRandomGenerator::global()->generate64());
    // Each store or reload opens the file afresh; a missing file is then written once, with
    // the options being stored, not first with the defaults.
    Game->SetSettingsOpener(
        [] { return std::make_unique<TkvIni>(nullptr, TkvIni::WhenMissing::CreateLater); });
    Game->SetHost(this);
    Game->SetSoundPlayer([this](int event) { PlaySound(static_cast<unsigned>(event)); });
    InitMainWindow();
    LoadStatistics();
    CmDemo();
    return true;
}

void TkvApp::InitMainWindow() {
    Frame = std::make_unique<MainWindow>([this] { return CanClose(); });
    Frame->setWindowTitle(QStringLiteral("Ставорин 1.0"));
    Frame->setWindowIcon(AppIcon());
    Frame->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    Menu = new AppMenu(
        Frame.get(), [this](int id) { Command(id); }, [this] { UpdateCommands(); });

    BoardWindow = new TkvWin(Game.get(), this);
    Frame->setCentralWidget(BoardWindow);
    BoardWindow->SetupWindow();
    Frame->show();
    // A window manager gives a new window the keyboard; on a bare X server the window
    // takes it itself, so that the game's keys work without a click first.
    Frame->activateWindow();
}

QMainWindow* TkvApp::GetMainWindow() const {
    return Frame.get();
}

QAction* TkvApp::MenuAction(int id) const {
    return Menu != nullptr ? Menu->Action(id) : nullptr;
}

void TkvApp::UpdateCommands() {
    if (Menu == nullptr) {
        return;
    }
    Menu->Enable([this](int id) { return !HasEnabler(id) || IsCommandEnabled(id); });
    Menu->Check(CmdPause, GameState == gsPaused);
    if (Game != nullptr) {
        Menu->Check(CommandOfStrength(Game->GetLevel()), true);
    }
}

// ---------------------------------------------------------------------------------------
// Game state and enabling

int TkvApp::GetGameState() const {
    if (ModalOpen && GameState == gsPlaying) {
        return gsPaused;
    }
    return GameState;
}

bool TkvApp::IsCommandEnabled(int id) const {
    CommandContext context;
    context.State = GameState;
    context.Scale = ScaleFactor(0);
    context.AutoScale = AutoScale();
    context.LastGameKept = LastGame.has_value();
    context.RecordsReadable = static_cast<bool>(ReadRecord);
    if (Game != nullptr) {
        context.CanUndo = Game->CanUndo();
        context.SkipAllowed = Game->GetAllowed(1) != 0;
        context.HintAllowed = Game->GetAllowed(2) != 0;
        context.HasMoves = !Game->GetMoves().Moves.empty();
    }
    return ::IsCommandEnabled(id, context);
}

// ---------------------------------------------------------------------------------------
// Call-backs of the game record

void TkvApp::RefreshBoard() {
    // The position has changed: whatever was being searched no longer stands.
    CancelSearch();
    BoardWindow->Refresh(TkvWin::RefreshScope::Move);
    UpdateCommands();
}

void TkvApp::AfterMove() {
    const int prev = GameState;
    const int r = Game->GameResult();
    if (r == 0) {
        ThinkIfComputerToMove();
        return;
    }
    KeepLastGame();
    EnterState(gsTransition);
    if (prev == gsDemo) {
        const int notice = r == -1 ? DemoOverDraw : DemoOverDraw + r;
        TkvFdm(Frame.get(), notice).Execute();
        CmDemo();
    } else if (prev == gsPlaying) {
        ShowGameOver(r == -1 ? 0 : r);
        CountGame(r);
        CmEndGame();
    }
}

void TkvApp::ShowGameOver(int c) {
    if (c == 0) {
        TkvMsg(Frame.get(), MsgDraw).Execute();
    } else if (Game->GetHumanPlays(c - 1) != 0) {
        PlaySound(8);
        EnterRecord(c);
    } else {
        TkvMsg(Frame.get(), MsgComputerWon).Execute();
    }
}

void TkvApp::EnterRecord(int side) {
    Scoreline line;
    Game->FillScoreline(line);
    // However the winner dialog is closed, the result is entered.
    TkvEnd(Frame.get(), line).Execute();
    const RecordEntry entry = WinnerEntry(line, side, Game->GetMoveCount(), Game->GetClock());
    TkvHst records(Frame.get());
    records.AddResult(entry);
    ModalScope modal(*this);
    // The table shows the new result all the same; the file stays as it was.
    if (!records.SaveTables()) {
        TkvMsg(Frame.get(), MsgTablesNotSaved).Execute();
    }
    records.Execute();
}

// ---------------------------------------------------------------------------------------
// State-changing commands

void TkvApp::EnterState(int state) {
    CancelSearch();
    GameState = state;
    BoardWindow->ShowGameState(state);
    UpdateCommands();
    ThinkIfComputerToMove();
}

void TkvApp::CmStart() {
    if (!IsCommandEnabled(CmdStart)) {
        return;
    }
    PlaySound(2);
    KeepLastGame();
    Game->Reset();
    Worker->ClearTable();
    GameLevel = Game->GetLevel();
    EnterState(gsPlaying);
    // The keyboard goes to the board, so that Space places a stone there rather than
    // pressing the button that started the game.
    BoardWindow->FocusBoard();
}

void TkvApp::CmPause() {
    if (GameState != gsPlaying && GameState != gsPaused) {
        UpdateCommands();
        return;
    }
    PlaySound(3);
    EnterState(GameState == gsPlaying ? gsPaused : gsPlaying);
}

void TkvApp::CmEndGame() {
    if (!IsCommandEnabled(CmdEndGame)) {
        return;
    }
    const int prev = GameState;
    PlaySound(7);
    if (GameState == gsPlaying) {
        // The computer goes on thinking behind the question; its answer is not played
        // while the question is open (the game reads as paused), so after "Нет" the game
        // goes on with it, and after "Да" the search ends with the game (EnterState).
        ModalScope modal(*this);
        if (TkvMsg(Frame.get(), MsgEndGame).Execute() != 1) {
            return;
        }
    }
    KeepLastGame();
    if (prev == gsDemo) {
        Game->Reset();
    }
    EnterState(gsStopped);
    if (prev == gsPlaying) {
        CountGame(0);
    }
}

void TkvApp::CmDemo() {
    if (!IsCommandEnabled(CmdDemo)) {
        return;
    }
    KeepLastGame();
    Game->Reset();
    EnterState(gsDemo);
}

bool TkvApp::CanClose() {
    int answer = 0;
    {
        ModalScope modal(*this);
        PlaySound(9);
        answer = TkvMsg(Frame.get(), MsgExit).Execute();
    }
    if (answer != 1) {
        return false;
    }
    CancelSearch();
    return true;
}

void TkvApp::CmExit() {
    Frame->close();
}

// ---------------------------------------------------------------------------------------
// Moves, size, sound, help and the About box

void TkvApp::CmUndo() {
    if (IsCommandEnabled(CmdUndo)) {
        CancelSearch();
        Game->Undo();
        ThinkIfComputerToMove();
    }
}

void TkvApp::CmSkip() {
    if (IsCommandEnabled(CmdSkip)) {
        CancelSearch();
        Game->Skip();
        ThinkIfComputerToMove();
    }
}

void TkvApp::CmHint() {
    if (!IsCommandEnabled(CmdHint)) {
        return;
    }
    CancelSearch();
    // A hint behind one of the application's dialogs is refused, as Hint refuses it.
    if (GetGameState() == gsPlaying && Game->GetAllowed(2) != 0) {
        StartSearch(SearchPurpose::Hint);
    }
}

void TkvApp::DemonstrationTurn() {
    // One request at a time: a tick that comes while the answer is out asks nothing.
    if (Game == nullptr || GameState != gsDemo || Pending || Ready || Game->GameResult() != 0) {
        return;
    }
    StartSearch(SearchPurpose::Demonstration);
}

void TkvApp::ComputerTurn() {
    if (Ready) {
        PlayReadyAnswer();
        return;
    }
    // The search normally started when the computer came to move; this starts one that
    // could not start then.
    ThinkIfComputerToMove();
}

// ---------------------------------------------------------------------------------------
// The computer's search

namespace {

search::Position PositionOf(const TkvDat& game) {
    search::Position p;
    p.size = BoardSize;
    p.winLength = game.GetWinLength();
    p.rule = search::Rule::LengthOrMore;
    p.sideToMove = SideOf(game.SideToMove());
    p.cells.resize(SquareCount);
    for (int y = 0; y < BoardSize; ++y) {
        for (int x = 0; x < BoardSize; ++x) {
            p.cells[static_cast<std::size_t>(SquareIndex(x, y))] =
                static_cast<std::uint8_t>(game.GetCell(y, x));
        }
    }
    return p;
}

bool SamePosition(const search::Position& a, const search::Position& b) {
    return a.size == b.size && a.winLength == b.winLength && a.rule == b.rule &&
           a.sideToMove == b.sideToMove && a.cells == b.cells;
}

} // namespace

void TkvApp::ThinkIfComputerToMove() {
    if (Game == nullptr || GetGameState() != gsPlaying || Pending || Ready ||
        Game->IsHumanToMove() || Game->GameResult() != 0) {
        return;
    }
    StartSearch(SearchPurpose::Turn);
}

void TkvApp::StartSearch(SearchPurpose purpose) {
    CancelSearch();
    Pending = SearchRequest{PositionOf(*Game), purpose};
    const bool demonstration = purpose == SearchPurpose::Demonstration;
    Worker->Start(Pending->Position, demonstration ? Strength::Weakest() : Game->GetLevel(),
                  Generation, QRandomGenerator::global()->generate64());
    // The demonstration's board takes no moves: no busy cursor over it.
    if (!demonstration) {
        BoardWindow->ShowThinking(true);
    }
}

void TkvApp::CancelSearch() {
    if (Worker != nullptr) {
        Worker->Stop();
    }
    Pending.reset();
    Ready.reset();
    ++Generation;
    if (BoardWindow != nullptr) {
        BoardWindow->ShowThinking(false);
    }
}

void TkvApp::SearchAnswered(std::uint64_t generation, const search::Outcome& outcome) {
    if (!Pending || generation != Generation) {
        return; // a stopped search, or one for a position that has gone
    }
    Ready = SearchAnswer{*Pending, outcome};
    Pending.reset();
    BoardWindow->ShowThinking(false);
    PlayReadyAnswer();
}

void TkvApp::PlayReadyAnswer() {
    if (!Ready) {
        return;
    }
    const bool demonstration = Ready->Request.Purpose == SearchPurpose::Demonstration;
    if (GetGameState() != (demonstration ? gsDemo : gsPlaying)) {
        return; // a game's answer is kept while one of the application's dialogs is open
    }
    const SearchAnswer answer = *Ready;
    Ready.reset();
    const search::Move move = answer.Outcome.move;
    // An answer kept is always the current search's (CancelSearch forgets it); its
    // position is checked all the same, so that a change of the game that passed by the
    // commands can never get a move meant for another position.
    if (!SamePosition(answer.Request.Position, PositionOf(*Game))) {
        return;
    }
    if (answer.Request.Purpose == SearchPurpose::Hint) {
        if (!Game->CountHint()) {
            return;
        }
    } else if (!demonstration && Game->IsHumanToMove()) {
        return;
    }
    // PlaceMove and ComputerMove call back into the game flow, which may wind the game
    // up, show dialogs and start anew; nothing here reads the game after them.
    if (IsInside(move.x, move.y) && Game->GetCell(move.y, move.x) == 0) {
        Game->PlaceMove(move.y, move.x);
    } else {
        // No square, or one that is taken: the one-move rule plays instead, so that a
        // faulty answer never stalls the game.
        Game->ComputerMove();
    }
}

void TkvApp::CmEnlarge() {
    if (!IsCommandEnabled(CmdEnlarge)) {
        return;
    }
    ScaleFactor(ScaleFactor(0) + 1);
    BoardWindow->Layout();
    UpdateCommands();
}

void TkvApp::CmShrink() {
    if (!IsCommandEnabled(CmdShrink)) {
        return;
    }
    ScaleFactor(ScaleFactor(0) - 1);
    BoardWindow->Layout();
    UpdateCommands();
}

void TkvApp::CmAutoFit() {
    const int n = AutoScale();
    if (ScaleFactor(0) != n) {
        ScaleFactor(n);
        BoardWindow->Layout();
        UpdateCommands();
    }
}

void TkvApp::CmLevel(Strength level) {
    const Strength previous = Game->GetLevel();
    Game->SetLevel(level);
    GameLevel = std::min(GameLevel, Game->GetLevel());
    if (Pending && Pending->Purpose != SearchPurpose::Demonstration &&
        Game->GetLevel() != previous) {
        // The search running is at the old strength: it starts again at the new one (the
        // demonstration plays at strength 1 whatever the strength).
        const SearchPurpose purpose = Pending->Purpose;
        CancelSearch();
        if (purpose == SearchPurpose::Hint) {
            CmHint();
        } else {
            ThinkIfComputerToMove();
        }
    }
    UpdateCommands();
}

void TkvApp::CmSound() {
    Menu->Check(CmdSound, PlaySound(0));
}

void TkvApp::OpenHelpTopic(int context) {
    if (GameState == gsPlaying) {
        CmPause();
    }
    OpenHelp(context);
}

void TkvApp::OpenHelp(int context) {
    Help.Open(context);
}

void TkvApp::CmHelpContents() {
    OpenHelpTopic(1);
}
void TkvApp::CmHelpOverview() {
    OpenHelpTopic(2);
}
void TkvApp::CmHelpMenu() {
    OpenHelpTopic(3);
}
void TkvApp::CmHelpKeys() {
    OpenHelpTopic(4);
}
void TkvApp::CmHelpPanel() {
    OpenHelpTopic(5);
}

void TkvApp::CmAbout() {
    ModalScope modal(*this);
    TkvMsg(Frame.get(), MsgAbout).Execute();
}

// ---------------------------------------------------------------------------------------
// Saved games and options

QString TkvApp::PlayersFolder() const {
    return GamesFolder.isEmpty() ? QDir::currentPath() : GamesFolder;
}

QString TkvApp::ChooseGameFile(bool save) {
    GameFileDialog dialog(Frame.get(),
                          save ? QStringLiteral("Сохранить игру") : QStringLiteral("Доиграть игру"),
                          PlayersFolder(), QStringLiteral("Сохраненные игры (*.KVS)"));
    // The name filter matches without regard to case: *.kvs as well as *.KVS.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("KVS"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

void TkvApp::CmSaveGame() {
    if (!IsCommandEnabled(CmdSaveGame)) {
        return;
    }
    ModalScope modal(*this);
    const QString name = ChooseGameFile(true);
    if (!name.isEmpty() && !Game->Save(QFile::encodeName(name).toStdString())) {
        // The player would otherwise believe the game safe.
        TkvMsg(Frame.get(), MsgGameNotSaved).Execute();
    }
}

QString TkvApp::ChooseRecordFile() {
    const QString sgf = QStringLiteral("Записи SGF (*.sgf)");
    const QString psq = QStringLiteral("Записи PSQ (*.psq)");
    GameFileDialog dialog(Frame.get(), QStringLiteral("Сохранить запись партии"), PlayersFolder(),
                          sgf + QStringLiteral(";;") + psq);
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without the format's extension gets the one of the filter shown.
    dialog.setDefaultSuffix(QStringLiteral("sgf"));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, psq](const QString& f) {
        dialog.setDefaultSuffix(f == psq ? QStringLiteral("psq") : QStringLiteral("sgf"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    QString name = dialog.selectedFiles().constFirst();
    if (!notation::FormatForFileName(name.toStdString())) {
        name += QLatin1Char('.') + dialog.defaultSuffix();
    }
    return name;
}

void TkvApp::CmSaveRecord() {
    // Every state reads as enabled while a game is wound up; a record needs a move all
    // the same.
    if (!IsCommandEnabled(CmdSaveRecord) || Game->GetMoves().Moves.empty()) {
        return;
    }
    ModalScope modal(*this);
    const QString name = ChooseRecordFile();
    if (name.isEmpty()) {
        return;
    }
    const notation::Format format = *notation::FormatForFileName(name.toStdString());
    const GameMoves& moves = Game->GetMoves();
    if (!notation::FitsFormat(moves, format)) {
        TkvMsg(Frame.get(), MsgRecordNotPsq).Execute();
        return;
    }
    if (!ReplaceFile(QFile::encodeName(name).toStdString(), notation::WriteRecord(moves, format))) {
        TkvMsg(Frame.get(), MsgRecordNotSaved).Execute();
    }
}

void TkvApp::CmResumeGame() {
    if (!IsCommandEnabled(CmdResumeGame)) {
        return;
    }
    // Like every command that may change the position, it stops the search first: the
    // demonstration's answer that is out is not played (the demonstration goes on behind
    // the dialog with new ones).
    CancelSearch();
    QString name;
    {
        ModalScope modal(*this);
        name = ChooseGameFile(false);
        if (name.isEmpty()) {
            return;
        }
        KeepLastGame();
        if (!Game->Load(QFile::encodeName(name).toStdString())) {
            return;
        }
    }
    Worker->ClearTable();
    // The dialog is closed now, so the refresh sees the game as being played.
    GameLevel = Game->GetLevel();
    EnterState(gsPlaying);
    BoardWindow->FocusBoard();
}

void TkvApp::ReportSettings(SettingsResult result) {
    if (result == SettingsResult::Unreadable) {
        TkvMsg(Frame.get(), MsgSettingsUnreadable).Execute();
    } else if (result == SettingsResult::NotWritten) {
        TkvMsg(Frame.get(), MsgOptionsNotStored).Execute();
    }
}

void TkvApp::CmOptions() {
    if (!IsCommandEnabled(CmdOptions)) {
        return;
    }
    ModalScope modal(*this);
    OptionsTransfer transfer;
    Game->OptionsToDialog(transfer);
    if (TkvSet(Frame.get(), transfer, [this](QWidget*, int topic) { OpenHelp(topic); }).Execute() !=
        1) {
        return;
    }
    // The options may start a new game: like every command that may change the position,
    // it stops the search first (a game's, or the demonstration's behind the dialog).
    CancelSearch();
    KeepLastGame();
    Worker->ClearTable();
    switch (Game->OptionsFromDialog(transfer)) {
    case OptionsResult::BadWinLength:
        TkvMsg(Frame.get(), MsgOptionsRejected).Execute();
        break;
    case OptionsResult::SettingsUnreadable:
        ReportSettings(SettingsResult::Unreadable);
        break;
    case OptionsResult::NotStored:
        ReportSettings(SettingsResult::NotWritten);
        break;
    case OptionsResult::Applied:
        break;
    }
    if (GameState != gsStopped) {
        BoardWindow->Refresh(TkvWin::RefreshScope::Full);
    }
}

void TkvApp::CmSaveOptions() {
    if (!IsCommandEnabled(CmdSaveOptions)) {
        return;
    }
    const SettingsResult result = Game->StoreOptions();
    if (result != SettingsResult::Done) {
        ModalScope modal(*this);
        ReportSettings(result);
        return;
    }
    BoardWindow->Refresh(TkvWin::RefreshScope::Move);
}

void TkvApp::CmRestoreOptions() {
    if (!IsCommandEnabled(CmdRestoreOptions)) {
        return;
    }
    CancelSearch();
    KeepLastGame();
    Worker->ClearTable();
    const SettingsResult result = Game->ReloadOptions();
    if (result != SettingsResult::Done) {
        ModalScope modal(*this);
        ReportSettings(result);
        return;
    }
    if (GameState != gsStopped) {
        BoardWindow->Refresh(TkvWin::RefreshScope::Full);
    }
}

// ---------------------------------------------------------------------------------------
// The review

void TkvApp::KeepLastGame() {
    if (Game != nullptr && !Game->GetMoves().Moves.empty()) {
        LastGame = Game->GetMoves();
    }
}

void TkvApp::CmReview() {
    if (!IsCommandEnabled(CmdReview)) {
        return;
    }
    if (GameState == gsPlaying) {
        CmPause();
    }
    // The review works on a copy: the game, its clock and its files stay as they are.
    const bool onBoard = GameState == gsPaused;
    OpenReview(onBoard ? Game->GetMoves() : *LastGame, QStringLiteral("Разбор партии"));
}

void TkvApp::CmOpenRecord() {
    if (!IsCommandEnabled(CmdOpenRecord)) {
        return;
    }
    if (GameState == gsPlaying) {
        CmPause();
    }
    QString name;
    {
        ModalScope modal(*this);
        GameFileDialog dialog(Frame.get(), QStringLiteral("Открыть запись"), PlayersFolder(),
                              QStringLiteral("Записи партий (*.sgf *.psq)"));
        dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return;
        }
        name = dialog.selectedFiles().constFirst();
    }
    OpenRecordFile(name);
}

bool TkvApp::OpenRecordFile(const QString& path) {
    GameMoves game;
    std::string error;
    if (!ReadRecord) {
        error = "Записи партий читать не из чего.";
    } else if (ReadRecord(QFile::encodeName(path).toStdString(), game, error)) {
        OpenReview(game, QStringLiteral("Разбор партии — %1").arg(QFileInfo(path).fileName()));
        return true;
    }
    ModalScope modal(*this);
    TkvMsg message(Frame.get(), MsgRecordUnreadable);
    if (auto* text = message.ControlAs<QLabel>(1001)) {
        text->setText(QStringLiteral("ОШИБКА. Не удалось прочесть запись партии «%1». %2")
                          .arg(QFileInfo(path).fileName(), QString::fromStdString(error)));
        text->setWordWrap(true);
    }
    message.Execute();
    return false;
}

void TkvApp::OpenReview(const GameMoves& game, const QString& title) {
    if (Review != nullptr) {
        Review->close();
    }
    Review = new ReviewWindow(game, title, Frame.get());
    Review->setWindowIcon(AppIcon());
    Review->SetPlayFromHandler([this](const GameMoves& moves) { return PlayFrom(moves); });
    Review->show();
    // The review has the keyboard, on a bare X server too, so that its keys step at once.
    Review->activateWindow();
}

ReviewWindow* TkvApp::GetReviewWindow() const {
    return Review.data();
}

bool TkvApp::PlayFrom(const GameMoves& game) {
    if (GameState == gsPlaying || GameState == gsPaused) {
        ModalScope modal(*this);
        if (TkvMsg(Frame.get(), MsgEndGame).Execute() != 1) {
            return false;
        }
    }
    CancelSearch();
    KeepLastGame();
    if (!Game->StartFrom(game, game.Moves.size())) {
        return false;
    }
    PlaySound(2);
    EnterState(gsPlaying);
    return true;
}

void TkvApp::CmRecords() {
    ModalScope modal(*this);
    TkvHst(Frame.get()).Execute();
}

// ---------------------------------------------------------------------------------------
// Statistics

void TkvApp::LoadStatistics() {
    const StatisticsLoad load = StatsFile.Load(Stats);
    if (load.Result != StatisticsRead::Unreadable) {
        return;
    }
    if (load.KeptAs.empty()) {
        TkvMsg(Frame.get(), TkvStt::NotKeptAsideId).Execute();
        return;
    }
    // The message names the file as it is called now.
    TkvMsg message(Frame.get(), TkvStt::KeptAsideId);
    message.SetItemText(1001,
                        message.GetItemText(1001).arg(QFile::decodeName(load.KeptAs.c_str())));
    message.Execute();
}

void TkvApp::CountGame(int r) {
    const bool crosses = Game->GetHumanPlays(0) != 0;
    if (crosses == (Game->GetHumanPlays(1) != 0)) {
        return; // two people at one machine, or the computer alone
    }
    const Side person = crosses ? Crosses : Noughts;
    GameOutcome outcome = GameOutcome::Unfinished;
    if (r == -1) {
        outcome = GameOutcome::Drawn;
    } else if (r != 0) {
        outcome = r == person ? GameOutcome::Won : GameOutcome::Lost;
    }
    Stats.Add(GameLevel, person, outcome);
    if (!StatsFile.Save(Stats)) {
        ModalScope modal(*this);
        TkvMsg(Frame.get(), TkvStt::NotSavedId).Execute();
    }
}

void TkvApp::CmStatistics() {
    ModalScope modal(*this);
    TkvStt(Frame.get(), Stats, StatsFile).Execute();
}

// ---------------------------------------------------------------------------------------

void TkvApp::Command(int id) {
    using Handler = void (TkvApp::*)();
    static constexpr std::pair<int, Handler> Handlers[] = {
        {CmdStart, &TkvApp::CmStart},
        {CmdPause, &TkvApp::CmPause},
        {CmdSaveGame, &TkvApp::CmSaveGame},
        {CmdResumeGame, &TkvApp::CmResumeGame},
        {CmdEndGame, &TkvApp::CmEndGame},
        {CmdDemo, &TkvApp::CmDemo},
        {CmdReview, &TkvApp::CmReview},
        {CmdOpenRecord, &TkvApp::CmOpenRecord},
        {CmdRecords, &TkvApp::CmRecords},
        {CmdStatistics, &TkvApp::CmStatistics},
        {CmdExit, &TkvApp::CmExit},
        {CmdSaveRecord, &TkvApp::CmSaveRecord},
        {CmdOptions, &TkvApp::CmOptions},
        {CmdSaveOptions, &TkvApp::CmSaveOptions},
        {CmdRestoreOptions, &TkvApp::CmRestoreOptions},
        {CmdEnlarge, &TkvApp::CmEnlarge},
        {CmdShrink, &TkvApp::CmShrink},
        {CmdAutoFit, &TkvApp::CmAutoFit},
        {CmdSound, &TkvApp::CmSound},
        {CmdUndo, &TkvApp::CmUndo},
        {CmdSkip, &TkvApp::CmSkip},
        {CmdHint, &TkvApp::CmHint},
        {CmdHelpContents, &TkvApp::CmHelpContents},
        {CmdHelpOverview, &TkvApp::CmHelpOverview},
        {CmdHelpMenu, &TkvApp::CmHelpMenu},
        {CmdHelpKeys, &TkvApp::CmHelpKeys},
        {CmdHelpPanel, &TkvApp::CmHelpPanel},
        {CmdAbout, &TkvApp::CmAbout},
    };
    if (const std::optional<Strength> level = StrengthOfCommand(id)) {
        CmLevel(*level); // puts the marks right itself
        return;
    }
    for (const auto& [command, handler] : Handlers) {
        if (command == id) {
            (this->*handler)();
            break;
        }
    }
    // A checkable item flips its own mark when triggered; put the marks right again.
    UpdateCommands();
}
