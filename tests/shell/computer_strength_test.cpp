// The computer's strengths in the real application: the submenu, every strength on the
// search thread, and every command that may come while the computer thinks. The search is held
// behind a gate the test opens, so a search lasts exactly as long as the test wants; the test waits
// on the worker's answer signal.
#include "app_fixture.h"
#include "computer_player.h"
#include "modal_answerer.h"
#include "search_gate.h"
#include "search_worker.h"
#include "transposition_table.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

using Seen = std::vector<int>;

class ComputerStrength : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        InstallGate();
    }

    // A fresh gate, shut, for the application started next.
    void InstallGate() {
        TheGate = std::make_shared<Gate>();
        Search = GatedSearch(TheGate);
    }

    // A person with crosses against the computer, everything allowed, at a strength.
    void StartGame(int level) {
        ASSERT_TRUE(Start(Ini(1, 0, 5, 0, 1, 1, 1)));
        App->Command(CmdLevel1 + level - 1);
        App->CmStart();
        Answers = std::make_unique<QSignalSpy>(App->GetSearchWorker(), &SearchWorker::Answered);
        Consumed = 0;
    }

    // Waits for the next answer of the search thread, whether it is played or dropped.
    void WaitForAnswer() {
        if (Answers->count() <= Consumed) {
            ASSERT_TRUE(Answers->wait(10000)) << "the search never answered";
        }
        Consumed = Answers->count();
    }

    // The person's move at (x, y); the computer starts thinking at once, without a tick.
    void MoveAndLetItThink(int x, int y) {
        ASSERT_EQ(Game().GetCell(y, x), 0);
        Click(x, y);
        ASSERT_TRUE(App->IsThinking());
    }

    // A game with one stone of each side and the computer thinking about its second move.
    void ThinkingAboutTheSecondMove(int level) {
        StartGame(level);
        TheGate->SetOpen(true);
        Click(7, 7);
        WaitForAnswer();
        ASSERT_EQ(Stones(), 2);
        TheGate->SetOpen(false);
        MoveAndLetItThink(0, 0);
        ASSERT_EQ(Stones(), 3);
    }

    bool BusyOverTheBoard() {
        return Board().Square(0)->cursor().shape() == Qt::BusyCursor &&
               Board().Square(255)->cursor().shape() == Qt::BusyCursor;
    }

    QMenu* StrengthMenu() {
        QMenu* options = App->GetMainWindow()->menuBar()->actions()[1]->menu();
        for (QAction* a : options->actions()) {
            if (a->menu() != nullptr && a->text() == "Сила &компьютера") {
                return a->menu();
            }
        }
        return nullptr;
    }

    std::shared_ptr<Gate> TheGate = std::make_shared<Gate>();
    std::unique_ptr<QSignalSpy> Answers;
    qsizetype Consumed = 0; // answers the test has waited for
};

TEST_F(ComputerStrength, SubmenuHoldsTheFourStrengthsAsRadioItems) {
    ASSERT_TRUE(Start());
    QMenu* options = App->GetMainWindow()->menuBar()->actions()[1]->menu();
    QStringList items;
    for (QAction* a : options->actions()) {
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    EXPECT_EQ(items, (QStringList{"&Настройка...", "-", "&Сохранить", "В&осстановить", "-",
                                  "&Размер", "-", "Сила &компьютера", "-", "&Звук\tCtrl+S"}));
    QMenu* strength = StrengthMenu();
    ASSERT_NE(strength, nullptr);
    QStringList names;
    for (QAction* a : strength->actions()) {
        names << a->text().remove('&');
        EXPECT_TRUE(a->isCheckable());
        ASSERT_NE(a->actionGroup(), nullptr);
        EXPECT_TRUE(a->actionGroup()->isExclusive());
        EXPECT_EQ(a->actionGroup(), strength->actions()[0]->actionGroup());
    }
    EXPECT_EQ(names, (QStringList{"Лёгкий", "Средний", "Сильный", "Мастер"}));

    auto checked = [this] {
        std::vector<int> ids;
        for (const int id : {CmdLevel1, CmdLevel2, CmdLevel3, CmdLevel4}) {
            if (App->MenuAction(id)->isChecked()) {
                ids.push_back(id);
            }
        }
        return ids;
    };
    EXPECT_EQ(checked(), std::vector<int>{CmdLevel1}) << "strength 1 without a stored one";

    // Chosen from the menu, in every state.
    App->MenuAction(CmdLevel4)->trigger();
    EXPECT_EQ(Game().GetLevel().Number(), 4);
    EXPECT_EQ(checked(), std::vector<int>{CmdLevel4});
    App->CmStart();
    App->MenuAction(CmdLevel2)->trigger();
    EXPECT_EQ(Game().GetLevel().Number(), 2);
    App->CmPause();
    emit strength->aboutToShow();
    for (const int id : {CmdLevel1, CmdLevel2, CmdLevel3, CmdLevel4}) {
        EXPECT_TRUE(App->MenuAction(id)->isEnabled()) << id << " while paused";
    }
    App->MenuAction(CmdLevel3)->trigger();
    EXPECT_EQ(Game().GetLevel().Number(), 3);
    EXPECT_EQ(checked(), std::vector<int>{CmdLevel3});

    // The mark follows the game record's strength however it was set.
    Game().SetLevel(1);
    emit strength->aboutToShow();
    EXPECT_EQ(checked(), std::vector<int>{CmdLevel1});
}

// Strength 1 is searched on the worker like the others, with the real search: its answers
// and its hints are the one-move rule's.
TEST_F(ComputerStrength, StrengthOnePlaysThroughTheWorker) {
    Search = {}; // search::ChooseMove
    StartGame(1);
    MoveAndLetItThink(7, 7);
    WaitForAnswer();
    EXPECT_EQ(Stones(), 2);
    EXPECT_EQ(Game().GetCell(6, 6), 2) << "the one-move rule's answer to (7, 7)";
    EXPECT_FALSE(App->IsThinking());

    BoardCells board{};
    for (int y = 0; y < BoardSize; ++y) {
        for (int x = 0; x < BoardSize; ++x) {
            board[y][x] = static_cast<std::uint8_t>(Game().GetCell(y, x));
        }
    }
    int hx = -1;
    int hy = -1;
    ASSERT_TRUE(FindComputerMove(board, Crosses, 5, hx, hy));
    App->CmHint();
    EXPECT_TRUE(App->IsThinking()) << "the hint is searched too";
    EXPECT_EQ(Stones(), 2);
    WaitForAnswer();
    EXPECT_EQ(Game().GetCell(hy, hx), 1) << "the one-move rule's square for the crosses";
    EXPECT_EQ(Game().GetHintCount(0), 1);
    WaitForAnswer(); // the computer's answer to the hinted move
    EXPECT_EQ(Stones(), 4);
    EXPECT_EQ(App->GetSearchWorker()->StartedCount(), 3);
    // A thread posts its answer before it ends, so the last may still be on its way out.
    WaitForTheThread();
}

// The demonstration's moves are asked of the worker at strength 1 whatever the strength
// set; a change of strength leaves its search alone, and no busy cursor shows meanwhile.
TEST_F(ComputerStrength, DemonstrationStaysAtStrengthOne) {
    ASSERT_TRUE(Start());
    App->Command(CmdLevel4);
    App->CmDemo();
    for (int i = 0; i < 6 && !App->IsThinking(); ++i) {
        Board().Tick();
    }
    ASSERT_TRUE(App->IsThinking()) << "one of six ticks asks for a move";
    EXPECT_FALSE(BusyOverTheBoard());
    App->Command(CmdLevel3);
    EXPECT_EQ(App->GetSearchWorker()->StartedCount(), 1) << "not asked again at strength 3";
    TheGate->SetOpen(true);
    PlayDemonstrationAnswer();
    EXPECT_EQ(Stones(), 1);
    Ticks(12);
    EXPECT_EQ(Stones(), 3) << "a move every sixth tick";
    EXPECT_EQ(TheGate->StartedLevels(), (std::vector<int>{1, 1, 1}));
    EXPECT_FALSE(BusyOverTheBoard());
}

TEST_F(ComputerStrength, TheComputerThinksOnItsThreadWhileTheWindowGoesOn) {
    StartGame(3);
    MoveAndLetItThink(7, 7);
    EXPECT_TRUE(BusyOverTheBoard());
    const int clock = Game().GetClock();
    Ticks(5);
    EXPECT_EQ(Game().GetClock(), clock + 5) << "the clock runs while it thinks";
    EXPECT_EQ(Text(1107), QStringLiteral("Время : 0.%1").arg(clock + 5));
    EXPECT_EQ(App->GetSearchWorker()->StartedCount(), 1) << "one search for one position";
    EXPECT_TRUE(App->IsCommandEnabled(CmdPause));
    EXPECT_TRUE(Board().Button(12)->isEnabled());
    EXPECT_EQ(Stones(), 1);

    TheGate->SetOpen(true);
    WaitForAnswer();
    EXPECT_EQ(Stones(), 2);
    EXPECT_FALSE(App->IsThinking());
    EXPECT_FALSE(BusyOverTheBoard());
    EXPECT_EQ(Board().Square(0)->cursor().shape(), Qt::BitmapCursor) << "the pencil again";
    EXPECT_EQ(TheGate->StartedLevels(), std::vector<int>{3});
    EXPECT_EQ(Text(1106), "Кол-во ходов : 2");
}

// The search starts when the computer comes to move, not on the next tick: when the game
// starts with its move, and after the person's move, a hinted one included.
TEST_F(ComputerStrength, TheComputerThinksAsSoonAsItIsToMove) {
    ASSERT_TRUE(Start(Ini(0, 1, 5, 0, 1, 1, 1))); // the computer has crosses and begins
    App->Command(CmdLevel2);
    Answers = std::make_unique<QSignalSpy>(App->GetSearchWorker(), &SearchWorker::Answered);
    App->CmStart();
    EXPECT_TRUE(App->IsThinking()) << "at the start of the game";
    EXPECT_EQ(App->GetSearchWorker()->StartedCount(), 1);
    TheGate->SetOpen(true);
    WaitForAnswer();
    ASSERT_EQ(Stones(), 1);
    EXPECT_FALSE(App->IsThinking()) << "the person's turn";

    App->CmHint();
    WaitForAnswer();
    ASSERT_EQ(Stones(), 2) << "the hinted move";
    EXPECT_TRUE(App->IsThinking()) << "about its answer to the hinted move";
    EXPECT_EQ(App->GetSearchWorker()->StartedCount(), 3);
    WaitForAnswer();
    EXPECT_EQ(Stones(), 3);
}

// Each command stops the search; the answer that still comes is for a position that has
// gone and is never played.
TEST_F(ComputerStrength, CommandsWhileThinkingDropTheAnswer) {
    struct Case {
        const char* What;
        std::function<void(TkvApp&)> Act;
        int StateAfter;
        int StonesAfter;
        bool ThinkingAfter = false; // about the position the command left
    };
    const Case cases[] = {
        {"pause", [](TkvApp& app) { app.CmPause(); }, gsPaused, 3},
        {"pause from the panel", [](TkvApp& app) { app.GetBoardWindow()->Button(12)->click(); },
         gsPaused, 3},
        {"end",
         [](TkvApp& app) {
             ModalAnswerer yes(7507, 1);
             app.CmEndGame();
             EXPECT_EQ(yes.Seen(), Seen{7507});
         },
         gsStopped, 3},
        {"undo", [](TkvApp& app) { app.CmUndo(); }, gsPlaying, 1, true},
        {"skip", [](TkvApp& app) { app.CmSkip(); }, gsPlaying, 3},
        {"help", [](TkvApp& app) { app.CmHelpContents(); }, gsPaused, 3},
        {"start over from the demonstration",
         [](TkvApp& app) {
             ModalAnswerer yes(7507, 1);
             app.CmEndGame();
             app.CmDemo();
         },
         gsDemo, 0},
        {"exit",
         [](TkvApp& app) {
             ModalAnswerer yes(7506, 1);
             app.CmExit();
             EXPECT_EQ(yes.Seen(), Seen{7506});
             EXPECT_FALSE(app.GetMainWindow()->isVisible());
         },
         gsPlaying, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        App.reset();
        InstallGate();
        ThinkingAboutTheSecondMove(2);
        const int started = App->GetSearchWorker()->StartedCount();
        c.Act(*App);
        EXPECT_EQ(App->IsThinking(), c.ThinkingAfter);
        EXPECT_EQ(BusyOverTheBoard(), c.ThinkingAfter);
        WaitForAnswer(); // the stopped search answers all the same
        EXPECT_EQ(Stones(), c.StonesAfter) << "no move for a position that has gone";
        EXPECT_EQ(State(), c.StateAfter);
        if (c.StateAfter != gsPlaying) {
            Ticks(3);
            EXPECT_EQ(Stones(), c.StonesAfter);
            EXPECT_EQ(App->GetSearchWorker()->StartedCount(), started) << "no new search";
        }
    }
}

// The end question leaves the computer thinking: after "Нет" its answer is played (at
// once, or on the first tick when it came in behind the question), after "Да" never.
TEST_F(ComputerStrength, TheEndQuestionKeepsTheThinkingUntilItIsAnswered) {
    const struct {
        const char* What;
        int Button;
        bool AnswerBehindTheQuestion;
    } cases[] = {
        {"no, before the answer", 2, false},
        {"no, after the answer", 2, true},
        {"yes, after the answer", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        App.reset();
        InstallGate();
        ThinkingAboutTheSecondMove(2);
        {
            ModalAnswerer question(7507, c.Button, [&](QWidget*) {
                EXPECT_EQ(State(), gsPaused);
                if (c.AnswerBehindTheQuestion) {
                    TheGate->SetOpen(true);
                    WaitForTheThread();
                }
            });
            App->CmEndGame();
            EXPECT_EQ(question.Seen(), Seen{7507});
        }
        EXPECT_EQ(Answers->count(), Consumed + (c.AnswerBehindTheQuestion ? 1 : 0));
        Consumed = Answers->count();
        EXPECT_EQ(Stones(), 3) << "nothing played behind the question";
        EXPECT_EQ(App->IsThinking(), c.Button == 2 && !c.AnswerBehindTheQuestion);
        if (!c.AnswerBehindTheQuestion) {
            TheGate->SetOpen(true);
            WaitForAnswer();
        }
        Ticks(1);
        EXPECT_EQ(State(), c.Button == 2 ? gsPlaying : gsStopped);
        EXPECT_EQ(Stones(), c.Button == 2 ? 4 : 3);
        EXPECT_EQ(App->GetSearchWorker()->StartedCount(), 2) << "the first search's answer";
    }
}

// Continuing a game paused while the computer thought: it thinks afresh and moves.
TEST_F(ComputerStrength, ContinuingAfterAPauseThinksAgain) {
    ThinkingAboutTheSecondMove(3);
    App->CmPause();
    WaitForAnswer();
    ASSERT_EQ(Stones(), 3);
    const int started = App->GetSearchWorker()->StartedCount();
    App->CmPause();
    ASSERT_EQ(State(), gsPlaying);
    EXPECT_TRUE(App->IsThinking()) << "at once, without a tick";
    Ticks(1);
    EXPECT_EQ(App->GetSearchWorker()->StartedCount(), started + 1) << "the tick starts no other";
    TheGate->SetOpen(true);
    WaitForAnswer();
    EXPECT_EQ(Stones(), 4);
    EXPECT_EQ(Game().SideToMove(), 1) << "the crosses' turn again";
}

// The worker on its own: every search answers with its own generation, a stopped one too,
// and the destructor ends a search that waits for nothing but its stop.
TEST_F(ComputerStrength, WorkerAnswersEachSearchWithItsGeneration) {
    std::vector<std::uint64_t> answered;
    auto worker = std::make_unique<SearchWorker>(
        [&answered](std::uint64_t generation, const search::Outcome& outcome) {
            answered.push_back(generation);
            EXPECT_GE(outcome.move.x, 0);
        },
        Search);
    QSignalSpy spy(worker.get(), &SearchWorker::Answered);
    search::Position empty;
    empty.cells.assign(256, 0);
    worker->Start(empty, 2, 7, 1);
    worker->Start(empty, 3, 8, 2); // stops generation 7
    ASSERT_TRUE(spy.wait(10000));
    EXPECT_EQ(answered, std::vector<std::uint64_t>{7});
    TheGate->SetOpen(true);
    ASSERT_TRUE(spy.wait(10000));
    EXPECT_EQ(answered, (std::vector<std::uint64_t>{7, 8}));
    EXPECT_EQ(worker->StartedCount(), 2);

    TheGate->SetOpen(false);
    worker->Start(empty, 4, 9, 3);
    worker.reset(); // joins; the answer posted meanwhile dies with the worker
    QCoreApplication::processEvents();
    EXPECT_EQ(answered, (std::vector<std::uint64_t>{7, 8}));
}

// The worker's searches share one table kept from search to search, lent to one at a
// time: the search after a stopped one that is still finishing waits for it and then finds
// what it stored; after ClearTable the next search has an empty table.
TEST_F(ComputerStrength, WorkerLendsItsTableToOneSearchAtATime) {
    constexpr std::uint64_t Mark = 0x5eed;
    struct Seen {
        std::mutex Mutex;
        std::condition_variable Changed;
        bool Release = false; // lets the first search, stopped, finish
        int Threads = 0;      // search threads begun
        int Searching = 0;
        bool Overlapped = false;
        std::vector<bool> Found; // whether each search found the mark of one before it
    };
    auto seen = std::make_shared<Seen>();
    auto worker = std::make_unique<SearchWorker>(
        [](std::uint64_t, const search::Outcome&) {},
        [seen](const search::Position&, Strength level, const search::Limits& limits,
               std::stop_token stop, std::uint64_t) {
            search::TranspositionTable* table = limits.table;
            {
                std::lock_guard lock(seen->Mutex);
                seen->Overlapped = seen->Overlapped || seen->Searching > 0;
                ++seen->Searching;
                table->Resize(1 << 10);
                seen->Found.push_back(table->Probe(Mark) != nullptr);
            }
            seen->Changed.notify_all();
            table->Store(Mark, 1, 2, 3, search::Bound::Exact);
            if (level == Strength(2)) {
                // Stopped, it goes on a while, until the test lets it finish.
                const std::stop_callback wake(stop, [&seen] {
                    std::lock_guard lock(seen->Mutex);
                    seen->Changed.notify_all();
                });
                std::unique_lock lock(seen->Mutex);
                seen->Changed.wait(lock, [&] { return stop.stop_requested() && seen->Release; });
            }
            std::lock_guard lock(seen->Mutex);
            --seen->Searching;
            return search::Outcome{};
        });
    worker->SetThreadStarter([seen](std::function<void(std::stop_token)> body) {
        return std::jthread([seen, body = std::move(body)](std::stop_token stop) {
            {
                std::lock_guard lock(seen->Mutex);
                ++seen->Threads;
            }
            seen->Changed.notify_all();
            body(stop);
        });
    });
    QSignalSpy spy(worker.get(), &SearchWorker::Answered);
    search::Position empty;
    empty.cells.assign(256, 0);
    worker->Start(empty, 2, 1, 1);
    {
        std::unique_lock lock(seen->Mutex);
        seen->Changed.wait(lock, [&] { return seen->Found.size() == 1; });
    }
    worker->Start(empty, 3, 2, 2); // stops the first, which holds the table on
    {
        // The second search's thread runs before the first may finish.
        std::unique_lock lock(seen->Mutex);
        seen->Changed.wait(lock, [&] { return seen->Threads == 2; });
    }
    EXPECT_EQ(worker->RunningCount(), 2);
    {
        std::lock_guard lock(seen->Mutex);
        seen->Release = true;
    }
    seen->Changed.notify_all();
    while (spy.count() < 2) {
        ASSERT_TRUE(spy.wait(10000));
    }
    worker->ClearTable();
    worker->Start(empty, 4, 3, 3);
    ASSERT_TRUE(spy.wait(10000));
    std::lock_guard lock(seen->Mutex);
    EXPECT_FALSE(seen->Overlapped);
    EXPECT_EQ(seen->Found, (std::vector<bool>{false, true, false}));
}

// After undo or skip the computer thinks again, about the position as it is now.
TEST_F(ComputerStrength, AfterUndoTheComputerThinksAboutTheNewPosition) {
    ThinkingAboutTheSecondMove(2);
    App->CmUndo();
    ASSERT_TRUE(App->IsThinking()) << "at once, about the position after the undo";
    WaitForAnswer(); // the stopped search's answer, dropped
    ASSERT_EQ(Stones(), 1);
    TheGate->SetOpen(true);
    WaitForAnswer();
    EXPECT_EQ(Stones(), 2);
    EXPECT_EQ(Game().GetCell(7, 7), 1) << "the first cross stays";
    EXPECT_EQ(Game().GetCell(0, 0), 0) << "the second cross was taken back";
}

// Commands that leave the position alone let the computer finish its move.
TEST_F(ComputerStrength, CommandsThatKeepThePositionKeepTheAnswer) {
    ThinkingAboutTheSecondMove(2);
    App->Command(CmdLevel2); // the strength it thinks at already
    App->CmSaveOptions();
    {
        ModalAnswerer no(7506, 2);
        App->CmExit();
        EXPECT_EQ(no.Seen(), Seen{7506});
    }
    EXPECT_TRUE(App->IsThinking());
    TheGate->SetOpen(true);
    WaitForAnswer();
    EXPECT_EQ(Stones(), 4);
    EXPECT_EQ(App->GetSearchWorker()->StartedCount(), 2);
}

// A new strength stops the search at the old one and starts it again at once at the new
// one; the old search's answer is never played.
TEST_F(ComputerStrength, ANewStrengthWhileThinkingThinksAgainAtIt) {
    ThinkingAboutTheSecondMove(2);
    App->Command(CmdLevel4);
    EXPECT_TRUE(App->IsThinking());
    EXPECT_EQ(App->GetSearchWorker()->StartedCount(), 3);
    EXPECT_TRUE(App->MenuAction(CmdLevel4)->isChecked());
    WaitForAnswer(); // the search at strength 2, stopped
    EXPECT_EQ(Stones(), 3);
    TheGate->SetOpen(true);
    WaitForAnswer();
    EXPECT_EQ(Stones(), 4);
    EXPECT_EQ(TheGate->FirstLevelsSorted(3), (std::vector<int>{2, 2, 4}));

    TheGate->SetOpen(false);
    MoveAndLetItThink(15, 15);
    App->Command(CmdLevel1);
    EXPECT_TRUE(App->IsThinking()) << "strength 1 is searched too";
    EXPECT_EQ(App->GetSearchWorker()->StartedCount(), 5);
    WaitForAnswer(); // the search at strength 4, stopped
    EXPECT_EQ(Stones(), 5);
    TheGate->SetOpen(true);
    WaitForAnswer();
    EXPECT_EQ(Stones(), 6) << "strength 1's move";
    TheGate->SetOpen(false);

    // A hint asked at strength 2 is searched again at strength 3.
    App->Command(CmdLevel2);
    App->CmHint();
    ASSERT_TRUE(App->IsThinking());
    App->Command(CmdLevel3);
    WaitForAnswer(); // the hint at strength 2, stopped
    EXPECT_EQ(Stones(), 6);
    EXPECT_EQ(Game().GetHintCount(0), 0) << "a dropped hint is not counted";
    TheGate->SetOpen(true);
    WaitForAnswer();
    EXPECT_EQ(Stones(), 7) << "the hint's move";
    EXPECT_EQ(Game().GetHintCount(0), 1);
    EXPECT_EQ(TheGate->FirstLevelsSorted(7), (std::vector<int>{1, 2, 2, 2, 3, 4, 4}));
}

TEST_F(ComputerStrength, HintAtAHigherStrengthIsSearchedAndCounted) {
    ASSERT_TRUE(Start(Ini(1, 1, 5, 0, 1, 1, 1))); // two people
    App->Command(CmdLevel3);
    App->CmStart();
    Answers = std::make_unique<QSignalSpy>(App->GetSearchWorker(), &SearchWorker::Answered);
    Consumed = 0;
    Click(7, 7);
    Sounds.clear();
    App->CmHint();
    EXPECT_TRUE(App->IsThinking());
    EXPECT_EQ(Stones(), 1);
    EXPECT_TRUE(Sounds.empty()) << "nothing yet";
    TheGate->SetOpen(true);
    WaitForAnswer();
    EXPECT_EQ(Stones(), 2) << "the nought's move";
    EXPECT_EQ(Game().GetHintCount(1), 1);
    EXPECT_EQ(Game().GetHintCount(0), 0);
    EXPECT_TRUE(SoundRequested(6));

    // A hint overtaken by the person's own move is dropped.
    TheGate->SetOpen(false);
    App->CmHint();
    ASSERT_TRUE(App->IsThinking());
    Click(0, 15);
    EXPECT_FALSE(App->IsThinking());
    WaitForAnswer();
    EXPECT_EQ(Stones(), 3);
    EXPECT_EQ(Game().GetHintCount(0), 0);
}

TEST_F(ComputerStrength, AnAnswerBehindADialogWaitsForIt) {
    ThinkingAboutTheSecondMove(2);
    {
        // The answer comes in while the About box is open (it is posted before the button
        // press): the computer does not move behind an application dialog.
        ModalAnswerer about(7501, 1, [this](QWidget*) {
            TheGate->SetOpen(true);
            WaitForTheThread();
        });
        App->CmAbout();
        EXPECT_EQ(about.Seen(), Seen{7501});
    }
    ASSERT_EQ(Answers->count(), Consumed + 1) << "the answer came in behind the dialog";
    Consumed = Answers->count();
    EXPECT_EQ(Stones(), 3);
    Ticks(1);
    EXPECT_EQ(Stones(), 4) << "played on the first tick after";
}

// An answer that names no square, or a taken one, falls back to the one-move rule.
TEST_F(ComputerStrength, AFaultyAnswerNeverStallsTheGame) {
    for (const search::Move wrong :
         {search::Move{-1, -1}, search::Move{7, 7}, search::Move{16, 3}}) {
        SCOPED_TRACE(wrong.x);
        App.reset();
        Search = [wrong](const search::Position&, Strength, const search::Limits&, std::stop_token,
                         std::uint64_t) {
            search::Outcome outcome;
            outcome.move = wrong;
            return outcome;
        };
        StartGame(2);
        Click(7, 7);
        WaitForAnswer();
        EXPECT_EQ(Stones(), 2);
        EXPECT_EQ(Game().GetCell(6, 6), 2) << "the one-move rule's answer to (7, 7)";
    }
}

// When the system gives no thread for the search, the worker answers with no move and the
// one-move rule plays; the next search gets its thread again.
TEST_F(ComputerStrength, NoThreadForTheSearchStillGetsAMove) {
    StartGame(2);
    SearchWorker& worker = *App->GetSearchWorker();
    worker.SetThreadStarter([](std::function<void(std::stop_token)>) -> std::jthread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    Click(7, 7);
    EXPECT_EQ(Stones(), 1) << "the answer comes queued, as from a thread";
    WaitForAnswer();
    EXPECT_EQ(Stones(), 2);
    EXPECT_EQ(Game().GetCell(6, 6), 2) << "the one-move rule's answer to (7, 7)";
    EXPECT_EQ(worker.RunningCount(), 0);

    worker.SetThreadStarter({});
    TheGate->SetOpen(true);
    Click(0, 0);
    WaitForAnswer();
    EXPECT_EQ(Stones(), 4);
    EXPECT_EQ(TheGate->StartedLevels(), std::vector<int>{2}) << "the search itself ran";
}

TEST_F(ComputerStrength, QuittingWhileThinkingJoinsTheSearch) {
    ThinkingAboutTheSecondMove(4);
    App.reset(); // the gate stays shut: only the stop ends the search
    TheApp = nullptr;
    SUCCEED();
}

} // namespace
