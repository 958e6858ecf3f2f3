/*
 * Plays the whole program through its commands, mouse clicks, key presses and timer ticks, then
 * checks what a player would notice: game state, stones, sounds, texts, dialogs and files. A test
 * starts the application, moves time on only by Ticks or AwaitComputer, and reads the result from
 * the board, the game and the recorded sounds. Dialogs open inside the call that causes them, so a
 * ModalAnswerer has to be in place before that call; it presses the answer and keeps the dialog
 * numbers in Seen. The tests with Ini(1, 1) place the stones of both sides themselves, while under
 * Ini(1, 0) the computer answers as noughts.
 */
#include "app_fixture.h"
#include "faulty_calls.h"
#include "modal_answerer.h"
#include "settings_text.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

using Seen = std::vector<int>;
using Step = ModalAnswerer::Step;

TEST_F(AppTest, StartsWithTheDemonstrationAndTheDefaultSettingsFile) {
    ASSERT_TRUE(Start());
    // Sounds must hold something before front() is read, as front() of an empty vector is
    // undefined; hence ASSERT and not EXPECT.
    ASSERT_FALSE(Sounds.empty());
    EXPECT_EQ(Sounds.front(), 1u);
    EXPECT_FALSE(WindowShownAtSound.front()) << "the start-up sound comes before the window";

    // Nothing in this test writes settings, yet the file must hold the built-in text byte for
    // byte.
    EXPECT_EQ(ReadIni(), QByteArray::fromStdString(BuiltInSettingsText));

    QMainWindow* frame = App->GetMainWindow();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle(), "Ставорин 1.0");
    EXPECT_FALSE(frame->windowIcon().isNull());
    EXPECT_EQ(State(), gsDemo);
    EXPECT_FALSE(Board().Square(0)->isEnabled());
    EXPECT_EQ(Text(1105), " Текущий ход : ");
    EXPECT_EQ(Text(1107), "Время : ");
    EXPECT_EQ(ButtonText(11), "Начать игру");
    EXPECT_EQ(QApplication::focusWidget(), nullptr) << "offscreen windows are not active";

    Ticks(6);
    EXPECT_EQ(Stones(), 1) << "the demonstration plays every sixth tick";
}

TEST_F(AppTest, UnreadableSettingsFileShowsItsMessageAndStops) {
    WriteIni("PLR1=1 no brackets at all");
    // The message comes up within Start itself, so the answerer has to exist before Start is
    // called.
    ModalAnswerer answer(7502, 1);
    EXPECT_FALSE(Start());
    EXPECT_EQ(answer.Seen(), Seen{7502});
    EXPECT_EQ(App->GetMainWindow(), nullptr) << "no window of the program exists";
    EXPECT_EQ(ReadIni(), QByteArray("PLR1=1 no brackets at all")) << "the file is left alone";
}

// A row of each state's transitions, from the state reached by `setup`.
TEST_F(AppTest, StateTransitions) {
    ASSERT_TRUE(Start(Ini(1, 0)));
    Ticks(12); // two demonstration moves
    // The board must have stones on it here, or the empty board expected after CmStart would prove
    // nothing.
    ASSERT_EQ(Stones(), 2);

    App->CmStart(); // from the demonstration: no question, an empty board
    EXPECT_EQ(State(), gsPlaying);
    EXPECT_EQ(Stones(), 0);
    EXPECT_EQ(Sounds.back(), 2u);
    EXPECT_EQ(ButtonText(11), "Завершить игру");
    EXPECT_TRUE(Board().Square(0)->isEnabled());
    EXPECT_EQ(Text(1105), "Текущий ход : Крестики");

    // The handlers are called directly, past the menu and its disabled items, so each must refuse
    // by itself. Had CmDemo or CmResumeGame gone through, the state would no longer be gsPlaying.
    App->CmStart(); // not enabled while playing
    App->CmDemo();
    App->CmResumeGame();
    EXPECT_EQ(State(), gsPlaying);

    Click(7, 7);
    AwaitComputer();
    // One stone is the person's and one the computer's answer. The same count is expected again
    // after the game is ended below.
    ASSERT_EQ(Stones(), 2);

    App->CmPause();
    EXPECT_EQ(State(), gsPaused);
    EXPECT_EQ(Sounds.back(), 3u);
    EXPECT_EQ(ButtonText(12), "Продолжить");
    EXPECT_TRUE(App->MenuAction(CmdPause)->isChecked());
    EXPECT_FALSE(Board().Square(0)->isEnabled());
    EXPECT_FALSE(Board().Button(11)->isEnabled()) << "its command is Start, not enabled now";
    for (const int id : {CmdStart, CmdEndGame, CmdDemo, CmdSaveGame, CmdOptions, CmdSaveOptions}) {
        EXPECT_FALSE(App->IsCommandEnabled(id)) << id;
    }
    // No answerer stands here: a paused game must refuse both commands without putting a question.
    App->CmEndGame();
    App->CmStart();
    EXPECT_EQ(State(), gsPaused);

    App->CmPause();
    EXPECT_EQ(State(), gsPlaying);
    EXPECT_EQ(Sounds.back(), 3u);
    EXPECT_EQ(ButtonText(12), "Пауза");
    EXPECT_FALSE(App->MenuAction(CmdPause)->isChecked());

    {
        ModalAnswerer answer(7507, 1); // "Да"
        App->CmEndGame();
        EXPECT_EQ(answer.Seen(), Seen{7507});
    }
    EXPECT_EQ(State(), gsStopped);
    EXPECT_EQ(Stones(), 2) << "an ended game keeps its position";
    EXPECT_EQ(ButtonText(11), "Начать игру");
    // Pausing means nothing without a running game, so the stopped state has to stay.
    App->CmPause();
    EXPECT_EQ(State(), gsStopped);

    App->CmDemo();
    EXPECT_EQ(State(), gsDemo);
    EXPECT_EQ(Stones(), 0);
    Ticks(6);
    ASSERT_EQ(Stones(), 1);
    // Counting first shows that ending the demonstration adds exactly one sound; looking at the
    // last sound alone would not.
    const std::size_t sounds = Sounds.size();
    App->CmEndGame(); // the demonstration ends without a question
    EXPECT_EQ(State(), gsStopped);
    EXPECT_EQ(Stones(), 0) << "an ended demonstration leaves an empty board";
    EXPECT_EQ(Sounds.size(), sounds + 1);
    EXPECT_EQ(Sounds.back(), 7u);

    App->CmStart();
    EXPECT_EQ(State(), gsPlaying);
}

TEST_F(AppTest, EndQuestionAnsweredNoKeepsTheGame) {
    ASSERT_TRUE(Start());
    App->CmStart();
    Click(3, 3);
    // Button 2 and Escape must both count as a no. The game is still running after the first pass,
    // so the second starts from the same state.
    for (const int answer : {2, ModalAnswerer::PressEscape}) {
        // Emptied on each pass so that the comparison with {7} allows exactly one sound per
        // attempt.
        Sounds.clear();
        ModalAnswerer no(7507, answer);
        App->CmEndGame();
        EXPECT_EQ(no.Seen(), Seen{7507});
        EXPECT_EQ(Sounds, std::vector<unsigned>{7}) << "the sound comes before the question";
        EXPECT_EQ(State(), gsPlaying);
        EXPECT_EQ(ButtonText(11), "Завершить игру");
    }
}

TEST_F(AppTest, ClockStandsStillWhenPausedAndBehindDialogs) {
    ASSERT_TRUE(Start(Ini(1, 0)));
    App->CmStart();
    Ticks(5);
    EXPECT_EQ(Game().GetClock(), 5);
    // The clock counts ticks and the panel shows tenths: 5 ticks read as 0.5.
    EXPECT_EQ(Text(1107), "Время : 0.5");

    App->CmPause();
    Ticks(5);
    EXPECT_EQ(Game().GetClock(), 5);
    App->CmPause();

    // The About box during a game: neither the clock nor the computer moves meanwhile.
    Click(7, 7);
    // No tick has run since the click, so the computer still owes its answer when the box opens.
    const int clock = Game().GetClock();
    // A count no board can have: if the callback below never ran, the check after it would fail.
    int stonesBehind = -1;
    {
        ModalAnswerer answer(7501, 1, [&](QWidget*) {
            EXPECT_EQ(State(), gsPaused);
            // Twenty ticks are ample for an answer, since a single one brings it once the box is
            // closed.
            Ticks(20);
            stonesBehind = Stones();
        });
        App->CmAbout();
        EXPECT_EQ(answer.Seen(), Seen{7501});
    }
    EXPECT_EQ(stonesBehind, 1) << "the computer waited";
    EXPECT_EQ(Game().GetClock(), clock);
    EXPECT_EQ(State(), gsPlaying);
    Ticks(1);
    EXPECT_EQ(Stones(), 2) << "and answers on the first tick after";
    EXPECT_EQ(Game().GetCell(6, 6), 2);

    // The same box during the demonstration: it goes on playing.
    {
        // CmDemo is refused while a game is being played, so the game has to be ended with a yes
        // first.
        ModalAnswerer yes(7507, 1);
        App->CmEndGame();
    }
    App->CmDemo();
    ASSERT_EQ(State(), gsDemo);
    {
        ModalAnswerer answer(7501, 1, [&](QWidget*) {
            // At a move every sixth tick, 12 ticks give two stones, the number expected below.
            Ticks(12);
            stonesBehind = Stones();
        });
        App->CmAbout();
    }
    EXPECT_EQ(stonesBehind, 2);
    // The demonstration has run 12 ticks, but its clock stays at 0.
    EXPECT_EQ(Game().GetClock(), 0);
}

TEST_F(AppTest, RecordTablesDuringAGameStopTheClock) {
    ASSERT_TRUE(Start());
    App->CmStart();
    Ticks(3);
    int clockBehind = -1;
    {
        ModalAnswerer answer(7543, 1, [&](QWidget*) {
            Ticks(10);
            // Read while the tables are still open; 10 ticks have passed by then and the clock
            // must still show the 3 from before.
            clockBehind = Game().GetClock();
        });
        App->Command(CmdRecords);
        EXPECT_EQ(answer.Seen(), Seen{7543});
    }
    EXPECT_EQ(clockBehind, 3);
    EXPECT_EQ(State(), gsPlaying);
    EXPECT_TRUE(QFile::exists(Folder.filePath("brelk.hst"))) << "made with the default tables";
}

// A record that cannot be written is told before the tables are shown, whatever failed:
// the disk, a call of the writer, or a file or folder the player may not write. The
// tables show the new result; the file keeps what it held.
TEST_F(AppTest, AFailedSaveOfTheRecordsIsTold) {
    ASSERT_TRUE(Start(Ini(1, 1)));
    // Noughts win down column 9, each game anew.
    const auto win = [&](const Seen& expected) {
        App->CmStart();
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{
                 {0, 0}, {9, 4}, {15, 0}, {9, 5}, {0, 15}, {9, 6}, {15, 15}, {9, 7}, {3, 12}}) {
            Click(x, y);
        }
        // Set up only before the winning click, as all the dialogs open inside it. The step for
        // 7513 may go unused: a game whose record is saved shows just 7542 and 7543.
        ModalAnswerer answer({{7542, 1}, {7513, 1}, {7543, 1}});
        Click(9, 8);
        EXPECT_EQ(answer.Seen(), expected);
        EXPECT_EQ(State(), gsStopped);
    };
    // A first win without any fault creates the file whose contents the later failures must leave
    // as they are.
    win({7542, 7543});
    const std::string file = Folder.filePath("brelk.hst").toStdString();
    const std::string kept = ReadText(file);
    // Two tables of 365 bytes each; the second one starts at byte 365.
    ASSERT_EQ(kept.size(), 730u);

    const struct {
        Call call;
        int error;
    } faults[] = {{Call::Write, ENOSPC}, {Call::Fsync, EIO}, {Call::Rename, EIO}};
    for (const auto& f : faults) {
        SCOPED_TRACE(CallName(f.call));
        {
            // The fault lasts for this block only, so the file is read back below with working
            // calls.
            FaultyCalls faulty(f.call, 1, f.error);
            win({7542, 7513, 7543});
            // Without this, a fault that never struck would let the unchanged file pass for a
            // proof.
            EXPECT_TRUE(faulty.Failed());
        }
        EXPECT_EQ(ReadText(file), kept);
        EXPECT_TRUE(NoTemporaryFiles(Folder.path().toStdString()));
    }
    ExpectReadOnlyPlacesKeepTheFile(file, Folder.path().toStdString(), [&] {
        win({7542, 7513, 7543});
    });
}

TEST_F(AppTest, TwoPeopleWinAndTheLineIsPressed) {
    ASSERT_TRUE(Start(Ini(1, 1)));
    App->CmStart();
    // Noughts win: crosses scattered, noughts down column 9 from row 4.
    const std::vector<std::pair<int, int>> moves = {
        {0, 0}, {9, 4}, {15, 0}, {9, 5}, {0, 15}, {9, 6}, {15, 15}, {9, 7}, {3, 12},
    };
    for (const auto& [x, y] : moves) {
        Click(x, y);
    }
    // Drops the sounds of the start and the nine moves, leaving only what the winning click
    // brings.
    Sounds.clear();
    std::vector<unsigned> soundsAtTables;
    {
        ModalAnswerer answer({{7542, 1,
                               [](QWidget* dialog) {
                                   auto* name = qobject_cast<QLineEdit*>(
                                       ModalAnswerer::ControlOf(dialog, 1501));
                                   // A failed ASSERT returns from this lambda only, not from the
                                   // test, but it does keep the null pointer from being used.
                                   ASSERT_NE(name, nullptr);
                                   EXPECT_EQ(name->text(), "Неизвестный");
                                   name->setText("Ёжик Пётр");
                               }},
                              {7543, 1, [&](QWidget*) { soundsAtTables = Sounds; }}});
        Click(9, 8);
        EXPECT_EQ(answer.Seen(), (Seen{7542, 7543}));
    }
    EXPECT_EQ(soundsAtTables, std::vector<unsigned>{8}) << "the win's sound first";
    EXPECT_EQ(Sounds, (std::vector<unsigned>{8, 7})) << "the end's sound after the tables";
    QFile records(Folder.filePath("brelk.hst"));
    ASSERT_TRUE(records.open(QIODevice::ReadOnly));
    const QByteArray bytes = records.readAll();
    EXPECT_EQ(bytes.size(), 730);
    // The file holds names in a one-byte code page, so this name of nine characters takes nine
    // bytes before its closing zero.
    QStringEncoder encode("windows-1251");
    const QByteArray name = encode(QStringLiteral("Ёжик Пётр"));
    EXPECT_TRUE(bytes.startsWith(name + '\0')) << "place 1 of the table by moves";
    // Comparing the zero byte as well shows that the name ends there and is not just the start of
    // a longer one.
    EXPECT_EQ(bytes.mid(365, name.size() + 1), name + '\0') << "place 1 of the table by time";
    EXPECT_EQ(State(), gsStopped);
    EXPECT_FALSE(Board().Square(0)->isEnabled());
    int pressed = 0;
    for (int k = 0; k < 256; ++k) {
        // All 256 squares are counted, so a pressed square outside the line would show up too.
        pressed += Board().Square(k)->isChecked();
    }
    EXPECT_EQ(pressed, 5);
    for (int y = 4; y <= 8; ++y) {
        // Squares are numbered row by row, 16 to a row: row 4, column 9 is 16 * 4 + 9 = 73, and
        // row 8 is 137.
        EXPECT_TRUE(Board().Square(16 * y + 9)->isChecked()) << y;
    }
    EXPECT_EQ(ButtonText(11), "Начать игру");
}

TEST_F(AppTest, ComputerWinShowsItsNotice) {
    ASSERT_TRUE(Start(Ini(1, 0)));
    App->CmStart();
    // The person plays far from the computer's line; the computer builds its own.
    const std::vector<std::pair<int, int>> far = {{0, 0},  {15, 15}, {0, 15}, {15, 0},
                                                  {0, 7},  {15, 7},  {7, 0},  {7, 15},
                                                  {3, 14}, {14, 3},  {1, 12}, {12, 1}};
    // It is not known beforehand which move lets the computer win, so one answerer covers the
    // whole loop.
    ModalAnswerer answer(7505, 1);
    for (const auto& [x, y] : far) {
        if (State() != gsPlaying) {
            break;
        }
        // Squares the computer has already taken are passed over. GetCell wants the row first,
        // while Click wants the column first.
        if (Game().GetCell(y, x) == 0) {
            Click(x, y);
            AwaitComputer();
        }
    }
    EXPECT_EQ(answer.Seen(), Seen{7505});
    EXPECT_EQ(Game().GameResult(), 2);
    EXPECT_EQ(State(), gsStopped);
    EXPECT_EQ(Sounds.back(), 7u);
    // Sound 8 belongs to a win between two people; losing to the computer must not play it.
    EXPECT_FALSE(SoundRequested(8));
}

// The order of a full board without a line of five: XXOO rows shifted by two, crosses
// and noughts taken alternately.
std::vector<std::pair<int, int>> DrawOrder() {
    std::vector<std::pair<int, int>> crosses;
    std::vector<std::pair<int, int>> noughts;
    // Row 0 gives crosses x = 0, 1, 4, 5 and so on, row 1 gives them 2, 3, 6, 7. Columns therefore
    // alternate, and no row or diagonal has more than two alike in succession.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            ((x + 2 * y) % 4 < 2 ? crosses : noughts).emplace_back(x, y);
        }
    }
    std::vector<std::pair<int, int>> order;
    // Each row has eight of either kind, so both lists hold 128 squares and noughts[i] always
    // exists.
    for (std::size_t i = 0; i < crosses.size(); ++i) {
        order.push_back(crosses[i]);
        order.push_back(noughts[i]);
    }
    return order;
}

TEST_F(AppTest, FullBoardEndsAGameWithoutWinner) {
    ASSERT_TRUE(Start(Ini(1, 1)));
    App->CmStart();
    // One answerer for all 256 clicks: a notice that came early would stop play and leave the
    // remaining clicks without effect on a full board.
    ModalAnswerer answer(7504, 1);
    for (const auto& [x, y] : DrawOrder()) {
        Click(x, y);
    }
    EXPECT_EQ(answer.Seen(), Seen{7504});
    EXPECT_EQ(State(), gsStopped);
    EXPECT_EQ(Text(1301), "X=  ,   Y=  ");
    for (int k = 0; k < 256; ++k) {
        ASSERT_FALSE(Board().Square(k)->isChecked()) << k;
    }
}

TEST_F(AppTest, DemonstrationEndsWithItsNoticeAndBeginsAgain) {
    ASSERT_TRUE(Start());
    // Who wins the demonstration is not fixed, so any dialog is accepted and its number is checked
    // afterwards.
    ModalAnswerer answer({{ModalAnswerer::AnyDialog, ModalAnswerer::PressEscape}});
    // With a stone every sixth tick the 256 squares are full after 1536 ticks at the latest, which
    // bounds the loop. It stops right after the notice, before the new demonstration has placed a
    // stone.
    for (int i = 0; i < 6 * 256 && answer.Seen().empty(); ++i) {
        Ticks(1);
    }
    ASSERT_EQ(answer.Seen().size(), 1u);
    EXPECT_TRUE(answer.Seen()[0] == 7561 || answer.Seen()[0] == 7562 || answer.Seen()[0] == 7563);
    EXPECT_EQ(State(), gsDemo);
    EXPECT_EQ(Stones(), 0) << "a new demonstration on an empty board";
    Ticks(6);
    EXPECT_EQ(Stones(), 1) << "which plays on";
}

TEST_F(AppTest, ExitQuestion) {
    ASSERT_TRUE(Start());
    QMainWindow* frame = App->GetMainWindow();
    {
        ModalAnswerer no(7506, 2);
        // close() returns false when the window refuses to close, which is how the no shows here.
        EXPECT_FALSE(frame->close()) << "the close box asks";
        EXPECT_EQ(no.Seen(), Seen{7506});
        EXPECT_EQ(Sounds.back(), 9u);
    }
    EXPECT_TRUE(frame->isVisible());
    {
        ModalAnswerer no(7506, ModalAnswerer::PressEscape);
        App->CmExit();
        EXPECT_EQ(no.Seen(), Seen{7506});
    }
    EXPECT_TRUE(frame->isVisible());
    {
        ModalAnswerer yes(7506, 1);
        App->Command(CmdExit);
        EXPECT_EQ(yes.Seen(), Seen{7506});
    }
    EXPECT_FALSE(frame->isVisible());
}

// A game started by F2 or by the panel's start button has the keyboard on the board:
// Space places a stone on the square the keyboard last stood on (the centre at first)
// and asks nothing, where on the start button it would ask whether to end the game.
TEST_F(AppTest, AStartedGameHasTheKeyboardOnTheBoard) {
    ASSERT_TRUE(Start(Ini(1, 1)));
    QMainWindow* frame = App->GetMainWindow();
    // Offscreen windows do not become active by themselves, and without an active window there is
    // no focus widget to check.
    QApplication::setActiveWindow(frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QPushButton* start = Board().Button(TkvWin::StartButtonId);

    const struct {
        const char* how;
        std::function<void()> begin;
        int x, y; // where Space then places the stone
    } starts[] = {
        {"F2", [&] { QTest::keySequence(frame, QKeySequence(Qt::Key_F2)); }, 7, 7},
        {"the start button",
         [&] {
             // Leaves the focus on the button that was pressed, the very place where a second
             // Space would ask to end the game.
             start->setFocus(Qt::TabFocusReason);
             QTest::keyClick(start, Qt::Key_Space);
         },
         7, 7},
        {"F2 after keyboard play at (3, 9)",
         [&] {
             // This case moves the keyboard's square to (3, 9), so it has to come last: the two
             // before it expect the centre.
             App->CmStart();
             Board().Square(16 * 9 + 3)->setFocus(Qt::TabFocusReason);
             {
                 ModalAnswerer yes(7507, 1);
                 App->CmEndGame();
             }
             ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
             // Takes the focus off the board, so that F2 has to bring it back to square 16 * 9 + 3
             // = 147.
             start->setFocus(Qt::TabFocusReason);
             QTest::keySequence(frame, QKeySequence(Qt::Key_F2));
         },
         3, 9},
    };
    for (const auto& s : starts) {
        {
            // On the first pass this ends the demonstration, which asks nothing, so what the
            // answerer saw is not checked.
            ModalAnswerer yes(7507, 1);
            App->CmEndGame();
        }
        ASSERT_EQ(State(), gsStopped);
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame)); // back from the question
        s.begin();
        ASSERT_EQ(State(), gsPlaying) << s.how;
        EXPECT_EQ(QApplication::focusWidget(), Board().Square(16 * s.y + s.x)) << s.how;
        ModalAnswerer none(std::vector<ModalAnswerer::Step>{});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(none.Seen().empty()) << "after " << s.how << ", Space asked a question";
        EXPECT_EQ(Game().GetCell(s.y, s.x), 1) << s.how;
        EXPECT_EQ(State(), gsPlaying) << s.how;
    }
}

TEST_F(AppTest, HelpPausesAGameAndOpensItsTopic) {
    ASSERT_TRUE(Start());
    App->CmHelpKeys();
    EXPECT_EQ(State(), gsDemo);
    App->CmStart();
    App->CmHelpContents();
    EXPECT_EQ(State(), gsPaused);
    EXPECT_EQ(Sounds.back(), 3u);
    App->CmHelpPanel();
    EXPECT_EQ(State(), gsPaused) << "stays paused";
    ASSERT_EQ(HelpStarts.size(), 3u);
    // The blank before the number matters: " 4" does not match a start that ends in 14.
    EXPECT_TRUE(HelpStarts[0].endsWith(" 4"));
    EXPECT_TRUE(HelpStarts[1].endsWith(" 1"));
    EXPECT_TRUE(HelpStarts[2].endsWith(" 5"));
    EXPECT_TRUE(HelpStarts[0].contains("stavorin-help"));
}

TEST_F(AppTest, MenuHoldsEveryItemAndFollowsTheRule) {
    ASSERT_TRUE(Start());
    QMenuBar* bar = App->GetMainWindow()->menuBar();
    QStringList titles;
    for (QAction* a : bar->actions()) {
        titles << a->text();
    }
    EXPECT_EQ(titles, (QStringList{"&Игра", "&Опции", "&Ход", "&Справка"}));
    QMenu* game = bar->actions()[0]->menu();
    QStringList items;
    for (QAction* a : game->actions()) {
        // Separators are written as dashes so that their places are compared along with the items.
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    EXPECT_EQ(items,
              (QStringList{"&Начать\tF2", "-", "&Пауза\tF3", "-", "&Сохранить...", "&Доиграть...",
                           "-", "Сохранить з&апись...", "Открыть зап&ись...", "&Разбор партии...",
                           "-", "&Завершить", "-", "П&оказать (DEMO)", "-", "&Таблицы рекордов...",
                           "Статисти&ка...", "-", "&Выход\tF10"}));
    EXPECT_TRUE(App->MenuAction(CmdSound)->isChecked());
    EXPECT_EQ(App->MenuAction(CmdEnlarge)->text(), "У&величить");

    // Opening a popup brings the items up to date with the state.
    emit game->aboutToShow();
    EXPECT_TRUE(App->MenuAction(CmdStart)->isEnabled());
    EXPECT_FALSE(App->MenuAction(CmdSaveGame)->isEnabled());
    EXPECT_TRUE(App->MenuAction(CmdRecords)->isEnabled());
    EXPECT_TRUE(App->MenuAction(CmdHelpOverview)->isEnabled()) << "no enabler: always on";
    App->CmStart();
    emit game->aboutToShow();
    EXPECT_FALSE(App->MenuAction(CmdStart)->isEnabled());
    EXPECT_TRUE(App->MenuAction(CmdSaveGame)->isEnabled());
}

} // namespace
