/*
 * Runs the commands in a started application and reads the results from its state, board, window
 * texts, files and recorded help starts. Games are played as a person would, with clicks, and a
 * tick then lets the computer reply. A command that opens a modal dialog does not return until the
 * dialog closes, so the ModalAnswerer has to be created before the call. Most answerers sit in a
 * block of their own, so that one is gone before the next is made.
 */
#include "app_fixture.h"
#include "modal_answerer.h"
#include "scale.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <map>
#include <set>

namespace {

using Seen = std::vector<int>;
using Step = ModalAnswerer::Step;

TEST_F(AppTest, EnablingFollowsTheRawStateAndTheOptions) {
    ASSERT_TRUE(Start(Ini(1, 0, 5, 0, /*undo*/ 1, /*miss*/ 0, /*hint*/ 1)));
    const std::set<int> always = {CmdRecords, CmdExit,         CmdAutoFit,
                                  CmdSound,   CmdHelpContents, CmdAbout};
    // Refused in the four states checked below; during the winding-up of a game the answer for
    // these changes to yes.
    const std::set<int> never = {CmdHelpOverview, CmdHelpMenu, CmdHelpKeys, CmdHelpPanel, 9999};
    // In gsPlaying skip is missing because the settings forbid it (miss 0), and undo because that
    // check runs on an empty board. There is no entry for gsTransition, so calling check with it
    // would make at() throw.
    const std::map<int, std::set<int>> enabled = {
        {gsDemo,
         {CmdStart, CmdResumeGame, CmdEndGame, CmdDemo, CmdOptions, CmdSaveOptions,
          CmdRestoreOptions}},
        {gsPlaying, {CmdPause, CmdSaveGame, CmdEndGame, CmdSaveOptions, CmdHint}},
        {gsPaused, {CmdPause}},
        {gsStopped,
         {CmdStart, CmdResumeGame, CmdDemo, CmdOptions, CmdSaveOptions, CmdRestoreOptions}},
    };
    const int stateful[] = {CmdStart,          CmdPause, CmdSaveGame, CmdResumeGame,
                            CmdEndGame,        CmdDemo,  CmdOptions,  CmdSaveOptions,
                            CmdRestoreOptions, CmdUndo,  CmdSkip,     CmdHint};
    auto check = [&](int state) {
        for (const int id : stateful) {
            EXPECT_EQ(App->IsCommandEnabled(id), enabled.at(state).count(id) == 1)
                << "id " << id << " state " << state;
        }
        for (const int id : always) {
            EXPECT_TRUE(App->IsCommandEnabled(id)) << id;
        }
        for (const int id : never) {
            EXPECT_FALSE(App->IsCommandEnabled(id)) << id;
        }
    };
    check(gsDemo);
    App->CmStart();
    // Has to come before the first click: once each side has a stone, undo is enabled and the
    // expected set no longer fits.
    check(gsPlaying);
    Click(0, 0);
    Ticks(1);
    EXPECT_TRUE(App->IsCommandEnabled(CmdUndo)) << "one stone of each side";
    App->CmPause();
    // The board still holds a stone of each side, yet undo must now be refused: the pause
    // outweighs the option.
    check(gsPaused);
    App->CmPause();
    {
        ModalAnswerer yes(7507, 1);
        App->CmEndGame();
    }
    check(gsStopped);

    // In the winding-up of a game every command answers yes.
    App->CmStart();
    bool allDuringNotice = false;
    // The transition lasts only while the notice is open, so the question is asked from inside the
    // answerer. Start is refused in gsPlaying and 9999 in the other four states, so two yeses can
    // only come from the transition.
    ModalAnswerer notice(7505, 1, [&](QWidget*) {
        allDuringNotice = App->IsCommandEnabled(CmdStart) && App->IsCommandEnabled(9999);
    });
    // No two of these squares touch, so the person never gets a row of five and the computer is
    // free to complete its own.
    const std::pair<int, int> far[] = {{0, 0}, {15, 15}, {0, 15}, {15, 0}, {0, 7},  {15, 7},
                                       {7, 0}, {7, 15},  {3, 14}, {14, 3}, {1, 12}, {12, 1}};
    for (const auto& [x, y] : far) {
        // The computer may have taken a square of the list, and the game may end before the list
        // does; both cases are passed over. GetCell takes the row first, so x and y change places
        // against Click.
        if (State() == gsPlaying && Game().GetCell(y, x) == 0) {
            Click(x, y);
            Ticks(1);
        }
    }
    EXPECT_EQ(notice.Seen(), Seen{7505});
    EXPECT_TRUE(allDuringNotice);
}

TEST_F(AppTest, AcceleratorsReachTheirCommands) {
    ASSERT_TRUE(Start(Ini(1, 1)));
    QMainWindow* frame = App->GetMainWindow();
    QApplication::setActiveWindow(frame);
    // Shortcuts reach their actions only in an active window, so keys pressed earlier would be
    // lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    auto press = [frame](const char* keys) {
        const QKeySequence sequence(QString::fromLatin1(keys));
        QTest::keySequence(frame, sequence);
    };

    press("F3");
    EXPECT_EQ(State(), gsDemo) << "no pause in the demonstration";
    press("F2");
    EXPECT_EQ(State(), gsPlaying);
    press("F2");
    EXPECT_EQ(State(), gsPlaying);
    // People play both sides here, so two clicks place two stones without a tick, and one undo
    // takes both back.
    Click(4, 4);
    Click(5, 5);
    press("Ctrl+U");
    EXPECT_EQ(Stones(), 0);
    press("Ctrl+M");
    // A skipped turn counts as a move although the board stays empty, and it passes the turn to
    // the side that gets the hint next.
    EXPECT_EQ(Game().GetMoveCount(), 1);
    press("Ctrl+H");
    EXPECT_EQ(Stones(), 1);
    EXPECT_EQ(Game().GetHintCount(1), 1) << "a nought's hint";
    press("F3");
    EXPECT_EQ(State(), gsPaused);
    press("F1");
    EXPECT_EQ(HelpStarts.size(), 1u);
    press("F3");
    EXPECT_EQ(State(), gsPlaying);

    const bool soundBefore = App->MenuAction(CmdSound)->isChecked();
    press("Ctrl+S");
    EXPECT_NE(App->MenuAction(CmdSound)->isChecked(), soundBefore);
    press("Ctrl+S");
    EXPECT_EQ(App->MenuAction(CmdSound)->isChecked(), soundBefore);

    // Starts from the smallest factor so that there is room to grow. On a small screen the
    // automatic factor may itself be 4, and then enlarging must stay at 4; hence the min with 5.
    ScaleFactor(4);
    App->GetBoardWindow()->Layout();
    const int automatic = AutoScale();
    press("Ctrl+=");
    EXPECT_EQ(ScaleFactor(0), std::min(5, automatic));
    press("Ctrl+-");
    EXPECT_EQ(ScaleFactor(0), 4);
    press("Ctrl++");
    EXPECT_EQ(ScaleFactor(0), std::min(5, automatic));
    ScaleFactor(4);

    {
        // Leaving during a game asks first, and the answer 2 declines, so the application is still
        // there for the fixture to take down.
        ModalAnswerer no(7506, 2);
        press("F10");
        EXPECT_EQ(no.Seen(), Seen{7506});
    }
}

TEST_F(AppTest, SizeCommandsStopAtTheirLimits) {
    ASSERT_TRUE(Start());
    const int automatic = AutoScale();
    ScaleFactor(automatic);
    App->CmAutoFit();
    // Taken after an automatic fit, so that the last line can demand exactly the same window size
    // after shrinking and fitting again.
    const QSize fitted = App->GetMainWindow()->size();
    App->CmEnlarge();
    EXPECT_EQ(ScaleFactor(0), automatic) << "never beyond the automatic choice";
    // Four steps reach 4 from an automatic factor of up to 8. From a lower one, such as 6, two
    // steps suffice and the other two must do nothing.
    for (int i = 0; i < 4; ++i) {
        App->CmShrink();
    }
    EXPECT_EQ(ScaleFactor(0), 4);
    EXPECT_EQ(Board().size(), TkvWin::SizeFor(4));
    EXPECT_FALSE(App->IsCommandEnabled(CmdShrink));
    App->CmAutoFit();
    EXPECT_EQ(ScaleFactor(0), automatic);
    EXPECT_EQ(App->GetMainWindow()->size(), fitted);
}

TEST_F(AppTest, SavedGameResumesWithBoardOptionsAndClock) {
    ASSERT_TRUE(Start(Ini(1, 0, 7, 0, 1, 1, 0)));
    App->CmStart();
    Click(7, 7);
    Ticks(13); // the computer answers on the first
    ASSERT_EQ(Stones(), 2);
    const QString path = Folder.filePath("partie");
    {
        ModalAnswerer answer({PickFile(path)});
        App->CmSaveGame();
        EXPECT_TRUE(answer.Finished());
        EXPECT_TRUE(answer.Errors().isEmpty()) << answer.Errors().join("; ").toStdString();
    }
    const std::string saved = (path + ".KVS").toStdString();
    ASSERT_TRUE(std::filesystem::exists(saved)) << "the default suffix is added";
    // Ties the test to the size of the saved format: a field added to or dropped from the file
    // changes this number.
    EXPECT_EQ(std::filesystem::file_size(saved), 283u);
    EXPECT_EQ(State(), gsPlaying);
    EXPECT_EQ(Game().GetClock(), 13) << "the clock stood still behind the dialog";

    // Another game under other options, then back to the saved one.
    {
        ModalAnswerer yes(7507, 1);
        App->CmEndGame();
    }
    App->CmDemo();
    // The demonstration replaces the board and clock of the saved game, so what is found after
    // resuming must come from the file and not from memory.
    Ticks(30);
    {
        ModalAnswerer look(
            ModalAnswerer::AnyDialog, ModalAnswerer::PressEscape, [](QWidget* dialog) {
                auto* files = qobject_cast<QFileDialog*>(dialog);
                ASSERT_NE(files, nullptr);
                EXPECT_EQ(files->windowTitle(), "Доиграть игру");
                EXPECT_EQ(files->nameFilters(), QStringList{"Сохраненные игры (*.KVS)"});
                EXPECT_EQ(files->fileMode(), QFileDialog::ExistingFile);
                EXPECT_FALSE(files->filter() & QDir::CaseSensitive)
                    << "*.kvs matches in either case";
            });
        App->CmResumeGame();
        EXPECT_EQ(look.Seen().size(), 1u);
    }
    EXPECT_EQ(State(), gsDemo) << "a cancelled resume changes nothing";
    {
        ModalAnswerer answer({PickFile(QString::fromStdString(saved))});
        App->CmResumeGame();
    }
    EXPECT_EQ(State(), gsPlaying);
    EXPECT_EQ(ButtonText(11), "Завершить игру");
    EXPECT_TRUE(Board().Button(11)->isEnabled()) << "it ends the resumed game";
    EXPECT_TRUE(Board().Button(12)->isEnabled());
    EXPECT_TRUE(Board().Button(13)->isEnabled()) << "undo: one stone of each side";
    EXPECT_TRUE(Board().Square(0)->isEnabled());
    EXPECT_EQ(Game().GetCell(7, 7), 1);
    // The computer's reply to (7, 7). A search that chooses another square fails here even if
    // saving and resuming work.
    EXPECT_EQ(Game().GetCell(6, 6), 2);
    EXPECT_EQ(Stones(), 2);
    EXPECT_EQ(Game().GetClock(), 13);
    EXPECT_EQ(Game().GetWinLength(), 7);
    EXPECT_EQ(Text(1103), "Выигрышный ряд : 7");
    EXPECT_EQ(Text(1301), "X=7,   Y=7") << "the nought's last move, as saved";
    EXPECT_TRUE(App->IsCommandEnabled(CmdUndo));
}

TEST_F(AppTest, FailedSaveTellsThePlayer) {
    ASSERT_TRUE(Start());
    App->CmStart();
    Click(2, 2);
    // A folder stands where the file should go, so it cannot be written; the dialog is
    // closed as if the name had been accepted.
    const QString target = Folder.filePath("partie.KVS");
    ASSERT_TRUE(QDir(Folder.path()).mkdir("partie.KVS"));
    // Calls done instead of accept, because accepting the name of an existing folder would make
    // the dialog enter the folder rather than close. The queued call runs after this step has
    // returned.
    const Step pick = {ModalAnswerer::AnyDialog, ModalAnswerer::LeaveOpen, [target](QWidget* d) {
                           auto* files = qobject_cast<QFileDialog*>(d);
                           files->selectFile(target);
                           QMetaObject::invokeMethod(files, "done", Qt::QueuedConnection,
                                                     Q_ARG(int, QDialog::Accepted));
                       }};
    ModalAnswerer answer({pick, {7508, 1}});
    App->CmSaveGame();
    // The file dialog has no number of its own and is recorded as 0; the message about the failed
    // save follows it.
    EXPECT_EQ(answer.Seen(), (Seen{0, 7508}));
    EXPECT_EQ(State(), gsPlaying);
}

TEST_F(AppTest, CancelledFileDialogsChangeNothing) {
    ASSERT_TRUE(Start());
    App->CmStart();
    Click(2, 2);
    {
        ModalAnswerer cancel(ModalAnswerer::AnyDialog, ModalAnswerer::PressEscape);
        App->CmSaveGame();
    }
    EXPECT_TRUE(QDir(Folder.path()).entryList({"*.KVS", "*.kvs"}, QDir::Files).isEmpty());
    {
        // The game has to end first, since resuming is not enabled while one is being played.
        ModalAnswerer yes(7507, 1);
        App->CmEndGame();
    }
    {
        ModalAnswerer cancel(ModalAnswerer::AnyDialog, ModalAnswerer::PressEscape);
        App->CmResumeGame();
    }
    EXPECT_EQ(State(), gsStopped);
    // Ending the game leaves its stone on the board, and the cancelled resume must not clear it.
    EXPECT_EQ(Stones(), 1);
}

TEST_F(AppTest, OptionsStoreAndRestore) {
    ASSERT_TRUE(Start(Ini(1, 0)));
    // Starts with all fields zero, so undo, skip and hints are switched off; that is why the file
    // below is expected to hold UNDO=0 MISS=0 HINT=0.
    OptionsTransfer both{};
    both.BothSides = 1;
    both.CrossesFirst = 1;
    // Two bytes: the digit and its terminating null.
    std::memcpy(both.WinLengthText, "9", 2);
    ASSERT_EQ(Game().OptionsFromDialog(both), OptionsResult::Applied);
    App->CmSaveOptions();
    QStringEncoder encode("windows-1251");
    EXPECT_EQ(ReadIni(), QByteArray(encode(QStringLiteral(
                             "[Ставорин 1.0] PLR1=1 PLR2=1 PATT=9 TURN=0 UNDO=0 MISS=0 HINT=0 "))));

    WriteIni(Ini(0, 1, 12, 1));
    App->CmRestoreOptions();
    EXPECT_EQ(Game().GetWinLength(), 12);
    EXPECT_EQ(Game().GetHumanPlays(0), 0);
    EXPECT_EQ(Text(1103), "Выигрышный ряд : 12") << "refreshed in the demonstration";
    EXPECT_EQ(Text(1104), "Первый ход : Нолики");

    // An unreadable file: the message, and the game and its options go on.
    WriteIni("garbage");
    {
        ModalAnswerer answer(7502, 1);
        App->CmRestoreOptions();
        EXPECT_EQ(answer.Seen(), Seen{7502});
    }
    {
        // Saving must also refuse a file it cannot understand, with the same message as restoring,
        // and leave its bytes as they were rather than overwrite them.
        ModalAnswerer answer(7502, 1);
        App->CmSaveOptions();
        EXPECT_EQ(answer.Seen(), Seen{7502});
    }
    EXPECT_EQ(Game().GetWinLength(), 12);
    EXPECT_EQ(ReadIni(), QByteArray("garbage"));
    EXPECT_TRUE(App->GetMainWindow()->isVisible());

    // A settings file that cannot be written: the player is told.
    QFile::remove(Folder.filePath("brelk.ini"));
    // A folder of the same name makes opening the file for writing fail. This has its own message,
    // 7509, apart from 7502 for unreadable contents.
    ASSERT_TRUE(QDir(Folder.path()).mkdir("brelk.ini"));
    ModalAnswerer answer(7509, 1);
    App->CmSaveOptions();
    EXPECT_EQ(answer.Seen(), Seen{7509});
}

TEST_F(AppTest, OptionsDialogAppliesOrRejects) {
    ASSERT_TRUE(Start(Ini(1, 0)));
    auto typeLength = [](const char* text) {
        return [text](QWidget* dialog) {
            auto* edit = qobject_cast<QLineEdit*>(ModalAnswerer::ControlOf(dialog, 1501));
            ASSERT_NE(edit, nullptr);
            // Checked on each opening in the loop below, so it also proves that a rejected length
            // did not stick.
            EXPECT_EQ(edit->text(), "5") << "the dialog opens on the current options";
            edit->setText(QString::fromLatin1(text));
        };
    };
    // No number, zero, and the values just outside the accepted range; 5 is the length in use and
    // 16 is accepted further down.
    for (const char* bad : {"", "0", "4", "17"}) {
        ModalAnswerer answer({{7541, 1, typeLength(bad)}, {7503, 1}});
        App->CmOptions();
        EXPECT_EQ(answer.Seen(), (Seen{7541, 7503})) << bad;
        EXPECT_EQ(Game().GetWinLength(), 5);
    }
    {
        ModalAnswerer answer(
            {{7541, 1, [](QWidget* dialog) {
                  qobject_cast<QLineEdit*>(ModalAnswerer::ControlOf(dialog, 1501))->setText("16");
                  qobject_cast<QAbstractButton*>(ModalAnswerer::ControlOf(dialog, 13))->click();
              }}});
        // Gives the demonstration time to place stones, so that the empty board expected
        // afterwards shows a real restart.
        Ticks(12);
        App->CmOptions();
        EXPECT_TRUE(answer.Finished());
    }
    EXPECT_EQ(Game().GetWinLength(), 16);
    EXPECT_EQ(Game().GetHumanPlays(1), 1);
    EXPECT_EQ(Stones(), 0) << "the demonstration starts over";
    EXPECT_EQ(Text(1102), "Нолики : Человек");

    // The dialog's help button opens topic 14.
    ModalAnswerer help({{7541, 9}, {7541, 2}});
    App->CmOptions();
    EXPECT_TRUE(help.Errors().isEmpty()) << help.Errors().join("; ").toStdString();
    EXPECT_EQ(help.Seen(), (Seen{7541}));
    EXPECT_TRUE(help.Finished());
    ASSERT_EQ(HelpStarts.size(), 1u);
    // The space before the number keeps a topic such as 114 from matching.
    EXPECT_TRUE(HelpStarts[0].endsWith(" 14"));
}

} // namespace
