#include "tkv_app.h"

#include "artwork.h"
#include "game_file_dialog.h"
#include "game_record.h"
#include "main_window.h"
#include "menu_table.h"
#include "scale.h"
#include "tkv_end.h"
#include "tkv_fdm.h"
#include "tkv_hst.h"
#include "tkv_ini.h"
#include "tkv_msg.h"
#include "tkv_set.h"
#include "tkv_win.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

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
constexpr int DemoOverDraw = 7561; // 7562 crosses won, 7563 noughts won

// Commands whose menu items are enabled by the enabling rule; the others are always on.
bool HasEnabler(int id) {
    switch (id) {
    case CmdStart:
    case CmdPause:
    case CmdSaveGame:
    case CmdResumeGame:
    case CmdEndGame:
    case CmdDemo:
    case CmdOptions:
    case CmdSaveOptions:
    case CmdRestoreOptions:
    case CmdEnlarge:
    case CmdShrink:
    case CmdUndo:
    case CmdSkip:
    case CmdHint:
        return true;
    default:
        return false;
    }
}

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

TkvApp::TkvApp(SoundPlayer sound, HelpLauncher help)
    : Sound(std::move(sound)), Help(std::move(help)) {
    PlaySound(1);
}

TkvApp::~TkvApp() {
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
    Game->SetHost(this);
    TkvSet::SetHelpHook([](QWidget*, int topic) {
        if (TheApp != nullptr) {
            TheApp->OpenHelp(topic);
        }
    });
    Game->SetSoundPlayer([this](int event) { PlaySound(static_cast<unsigned>(event)); });
    InitMainWindow();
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
    BuildMenu();

    BoardWindow = new TkvWin(Game.get(), this);
    Frame->setCentralWidget(BoardWindow);
    BoardWindow->SetupWindow();
    Frame->show();
}

QMainWindow* TkvApp::GetMainWindow() const {
    return Frame.get();
}

void TkvApp::BuildMenu() {
    std::vector<QMenu*> open;
    QMenuBar* bar = Frame->menuBar();
    for (const MenuEntry& entry : MainMenu()) {
        const QString text = QString::fromUtf8(entry.text);
        switch (entry.kind) {
        case MenuKind::PopupBegin: {
            QMenu* menu = open.empty() ? bar->addMenu(text) : open.back()->addMenu(text);
            connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommands(); });
            open.push_back(menu);
            break;
        }
        case MenuKind::PopupEnd:
            open.pop_back();
            break;
        case MenuKind::Separator:
            open.back()->addSeparator();
            break;
        case MenuKind::Item: {
            QAction* action = open.back()->addAction(text);
            const int id = entry.id;
            action->setCheckable(id == CmdPause || id == CmdSound);
            action->setChecked(entry.checked);
            connect(action, &QAction::triggered, this, [this, id] { Command(id); });
            MenuActions[id] = action;
            break;
        }
        }
    }

    // The accelerators are actions of the window of their own, so that the menu shows
    // exactly the key texts of its items. They stay enabled: every command behind a key
    // checks its own enabling rule, so a key never depends on when the menu was last
    // brought up to date.
    for (const Accelerator& accelerator : MainAccelerators()) {
        auto* action = new QAction(Frame.get());
        action->setShortcut(QKeySequence(QString::fromLatin1(accelerator.keys)));
        action->setShortcutContext(Qt::WindowShortcut);
        const int id = accelerator.id;
        connect(action, &QAction::triggered, this, [this, id] { Command(id); });
        Frame->addAction(action);
    }
}

QAction* TkvApp::MenuAction(int id) const {
    const auto found = MenuActions.find(id);
    return found != MenuActions.end() ? found->second : nullptr;
}

void TkvApp::UpdateCommands() {
    for (const auto& [id, action] : MenuActions) {
        action->setEnabled(!HasEnabler(id) || IsCommandEnabled(id));
    }
    if (QAction* pause = MenuAction(CmdPause); pause != nullptr) {
        pause->setChecked(GameState == gsPaused);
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
    const int s = GameState;
    if (s == gsTransition) {
        return true;
    }
    const bool demoOrStopped = s == gsDemo || s == gsStopped;
    switch (id) {
    case CmdStart:
    case CmdResumeGame:
    case CmdDemo:
    case CmdOptions:
    case CmdRestoreOptions:
        return demoOrStopped;
    case CmdPause:
        return s == gsPlaying || s == gsPaused;
    case CmdSaveGame:
        return s == gsPlaying;
    case CmdEndGame:
        return s == gsDemo || s == gsPlaying;
    case CmdRecords:
    case CmdExit:
    case CmdAutoFit:
    case CmdSound:
    case CmdHelpContents:
    case CmdAbout:
        return true;
    case CmdSaveOptions:
        return s != gsPaused;
    case CmdEnlarge:
        return ScaleFactor(0) < AutoScale();
    case CmdShrink:
        return ScaleFactor(0) > 4;
    case CmdUndo:
        return Game != nullptr && Game->CanUndo();
    case CmdSkip:
        return s == gsPlaying && Game != nullptr && Game->GetAllowed(1) != 0;
    case CmdHint:
        return s == gsPlaying && Game != nullptr && Game->GetAllowed(2) != 0;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// Call-backs of the game record

void TkvApp::RefreshBoard() {
    BoardWindow->Refresh(0);
    UpdateCommands();
}

void TkvApp::AfterMove() {
    const int prev = GameState;
    const int r = Game->GameResult();
    if (r == 0) {
        return;
    }
    BoardWindow->EnableBoard(false);
    GameState = gsTransition;
    UpdateCommands();
    if (prev == gsDemo) {
        const int notice = r == -1 ? DemoOverDraw : DemoOverDraw + r;
        TkvFdm(Frame.get(), notice).Execute();
        CmDemo();
    } else if (prev == gsPlaying) {
        ShowGameOver(r == -1 ? 0 : r);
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
    records.SaveTables();
    records.Execute();
}

// ---------------------------------------------------------------------------------------
// State-changing commands

void TkvApp::SetStartButtonText(bool playing) {
    BoardWindow->Button(TkvWin::StartButtonId)
        ->setText(playing ? QStringLiteral("Завершить игру") : QStringLiteral("Начать игру"));
}

void TkvApp::CmStart() {
    if (!IsCommandEnabled(CmdStart)) {
        return;
    }
    PlaySound(2);
    GameState = gsPlaying;
    Game->Reset();
    BoardWindow->EnableBoard(true);
    SetStartButtonText(true);
    BoardWindow->Refresh(1);
    UpdateCommands();
}

void TkvApp::CmPause() {
    QPushButton* pause = BoardWindow->Button(TkvWin::PauseButtonId);
    if (GameState == gsPlaying) {
        PlaySound(3);
        GameState = gsPaused;
        BoardWindow->EnableBoard(false);
        pause->setText(QStringLiteral("Продолжить"));
    } else if (GameState == gsPaused) {
        PlaySound(3);
        GameState = gsPlaying;
        BoardWindow->EnableBoard(true);
        pause->setText(QStringLiteral("Пауза"));
    } else {
        UpdateCommands();
        return;
    }
    UpdateCommands(); // the check mark of the pause item follows the state
    BoardWindow->UpdatePanelButtons();
}

void TkvApp::CmEndGame() {
    if (!IsCommandEnabled(CmdEndGame)) {
        return;
    }
    const int prev = GameState;
    PlaySound(7);
    if (GameState == gsPlaying) {
        ModalScope modal(*this);
        if (TkvMsg(Frame.get(), MsgEndGame).Execute() != 1) {
            return;
        }
    }
    if (prev == gsDemo) {
        Game->Reset();
    }
    GameState = gsStopped;
    BoardWindow->EnableBoard(false);
    SetStartButtonText(false);
    BoardWindow->Refresh(1);
    UpdateCommands();
}

void TkvApp::CmDemo() {
    if (!IsCommandEnabled(CmdDemo)) {
        return;
    }
    GameState = gsDemo;
    Game->Reset();
    BoardWindow->EnableBoard(false);
    SetStartButtonText(false);
    BoardWindow->Refresh(1);
    UpdateCommands();
}

bool TkvApp::CanClose() {
    int answer = 0;
    {
        ModalScope modal(*this);
        PlaySound(9);
        answer = TkvMsg(Frame.get(), MsgExit).Execute();
    }
    return answer == 1;
}

void TkvApp::CmExit() {
    Frame->close();
}

// ---------------------------------------------------------------------------------------
// Moves, size, sound, help and the About box

void TkvApp::CmUndo() {
    if (IsCommandEnabled(CmdUndo)) {
        Game->Undo();
    }
}

void TkvApp::CmSkip() {
    if (IsCommandEnabled(CmdSkip)) {
        Game->Skip();
    }
}

void TkvApp::CmHint() {
    if (IsCommandEnabled(CmdHint)) {
        Game->Hint();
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

void TkvApp::CmSound() {
    const bool on = PlaySound(0);
    if (QAction* sound = MenuAction(CmdSound); sound != nullptr) {
        sound->setChecked(on);
    }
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

QString TkvApp::ChooseGameFile(bool save) {
    GameFileDialog dialog(Frame.get(),
                          save ? QStringLiteral("Сохранить игру") : QStringLiteral("Доиграть игру"),
                          QDir::currentPath(), QStringLiteral("Сохраненные игры (*.KVS)"));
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

void TkvApp::CmResumeGame() {
    if (!IsCommandEnabled(CmdResumeGame)) {
        return;
    }
    QString name;
    {
        ModalScope modal(*this);
        name = ChooseGameFile(false);
        if (name.isEmpty() || !Game->Load(QFile::encodeName(name).toStdString())) {
            return;
        }
    }
    // The dialog is closed now, so the refresh sees the game as being played.
    GameState = gsPlaying;
    BoardWindow->EnableBoard(true);
    SetStartButtonText(true);
    BoardWindow->Refresh(1);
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
    if (TkvSet(Frame.get(), transfer).Execute() != 1) {
        return;
    }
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
        BoardWindow->Refresh(1);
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
    BoardWindow->Refresh(0);
}

void TkvApp::CmRestoreOptions() {
    if (!IsCommandEnabled(CmdRestoreOptions)) {
        return;
    }
    const SettingsResult result = Game->ReloadOptions();
    if (result != SettingsResult::Done) {
        ModalScope modal(*this);
        ReportSettings(result);
        return;
    }
    if (GameState != gsStopped) {
        BoardWindow->Refresh(1);
    }
}

void TkvApp::CmRecords() {
    ModalScope modal(*this);
    TkvHst(Frame.get()).Execute();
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
        {CmdRecords, &TkvApp::CmRecords},
        {CmdExit, &TkvApp::CmExit},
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
    for (const auto& [command, handler] : Handlers) {
        if (command == id) {
            (this->*handler)();
            break;
        }
    }
    // A checkable item flips its own mark when triggered; put the marks right again.
    UpdateCommands();
}
