// The demonstration on the board's live timer: its moves are asked of the search worker on
// every sixth tick and played on the window's thread as they come in, one request at a
// time, and an answer that comes in after a command left the demonstration is dropped.
// The tests count ticks and answers; their waits are only bounds against a hang.
#include "app_fixture.h"
#include "modal_answerer.h"
#include "search_gate.h"
#include "search_worker.h"

#include <QEvent>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Seen = std::vector<int>;

constexpr int LongWait = 20000; // ms; a bound against a hang, not a measure

// What each timer event of the board window finds, as everything before it left it: the
// tick count, the searches started and the stones on the board.
class TickLog : public QObject {
public:
    struct Entry {
        int Tick;
        int Started;
        int Stones;
    };

    explicit TickLog(TkvApp& app) : App(app) { App.GetBoardWindow()->installEventFilter(this); }
    ~TickLog() override {
        if (App.GetBoardWindow() != nullptr) {
            App.GetBoardWindow()->removeEventFilter(this);
        }
    }
    TickLog(const TickLog&) = delete;
    TickLog& operator=(const TickLog&) = delete;

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer) {
            Entries.push_back({App.GetBoardWindow()->GetTickCount(),
                               App.GetSearchWorker()->StartedCount(), ::Stones(*App.GetGame())});
        }
        return false;
    }

    // Each pair of entries one tick apart, the tick between them.
    void ForEachTick(const std::function<void(const Entry& before, const Entry& after)>& f) const {
        for (std::size_t i = 1; i < Entries.size(); ++i) {
            if (Entries[i].Tick == (Entries[i - 1].Tick + 1) % 1000) {
                f(Entries[i - 1], Entries[i]);
            }
        }
    }
    int Ticks() const {
        int n = 0;
        ForEachTick([&n](const Entry&, const Entry&) { ++n; });
        return n;
    }

    std::vector<Entry> Entries;

private:
    TkvApp& App;
};

class Demonstration : public AppTest {
protected:
    // The demonstration with its searches held behind a shut gate.
    void StartGated() {
        TheGate = std::make_shared<Gate>();
        Search = GatedSearch(TheGate);
        ASSERT_TRUE(Start());
    }

    // Runs the event loop, the board's timer with it, until `done` holds.
    static void WaitFor(const std::function<bool()>& done, const char* what) {
        ASSERT_TRUE(QTest::qWaitFor(done, LongWait)) << what;
    }

    std::shared_ptr<Gate> TheGate;
};

// With the real search: a request on every sixth tick and on no other, none while an
// answer is out, and every answer played before the next request.
TEST_F(Demonstration, LiveTimerAsksForAMoveOnEverySixthTick) {
    ASSERT_TRUE(Start());
    ASSERT_EQ(State(), gsDemo);
    TickLog log(*App);
    WaitFor([&] { return Stones() >= 4; }, "four demonstration moves");
    ASSERT_GE(log.Ticks(), 4 * 6 - 5) << "at most one tick short of six a move";
    int requests = 0;
    log.ForEachTick([&](const TickLog::Entry& before, const TickLog::Entry& after) {
        const bool due = after.Tick % 6 == 0;
        const bool answerOut = before.Started > before.Stones;
        EXPECT_EQ(after.Started - before.Started, due && !answerOut ? 1 : 0)
            << "tick " << after.Tick << (answerOut ? ", an answer out" : "");
        EXPECT_LE(after.Stones, after.Started) << "a move without a request";
        requests += after.Started - before.Started;
    });
    EXPECT_GE(requests, 3);
    EXPECT_EQ(State(), gsDemo);
    EXPECT_EQ(Game().GetClock(), 0) << "no clock in the demonstration";
}

// A search that takes its time stands in on the worker: the ticks keep coming meanwhile,
// no second request goes out, and the answer is played once it comes; then the demonstration
// goes on.
TEST_F(Demonstration, WindowGoesOnWhileTheSearchTakesItsTime) {
    StartGated();
    TickLog log(*App);
    WaitFor([&] { return App->IsThinking(); }, "the first request");
    const int ticksAsked = log.Ticks();
    WaitFor([&] { return log.Ticks() >= ticksAsked + 13; }, "ticks while the search runs");
    EXPECT_EQ(App->GetSearchWorker()->StartedCount(), 1) << "two due ticks asked nothing";
    EXPECT_EQ(Stones(), 0);
    EXPECT_TRUE(App->IsThinking());
    EXPECT_EQ(TheGate->StartedLevels(), std::vector<int>{1});

    TheGate->SetOpen(true);
    WaitFor([&] { return Stones() == 1; }, "the answer played");
    WaitFor([&] { return Stones() == 3; }, "the demonstration going on");
    EXPECT_EQ(App->GetSearchWorker()->StartedCount(), 3);
    EXPECT_EQ(State(), gsDemo);
}

// Each command that leaves the demonstration while its search runs: the answer that still
// comes is for a demonstration that has gone and is not played.
TEST_F(Demonstration, AnswerAfterLeavingTheDemonstrationIsDropped) {
    struct Case {
        const char* What;
        std::function<void(TkvApp&)> Leave;
        int StateAfter;
    };
    const Case cases[] = {
        {"F2", [](TkvApp& app) { app.Command(CmdStart); }, gsPlaying},
        {"end", [](TkvApp& app) { app.Command(CmdEndGame); }, gsStopped},
        {"options",
         [](TkvApp& app) {
             ModalAnswerer ok(7541, 1);
             app.Command(CmdOptions);
             EXPECT_EQ(ok.Seen(), Seen{7541});
         },
         gsDemo},
        {"load",
         [](TkvApp& app) {
             const QString path = QDir::current().filePath("partie.KVS");
             ASSERT_TRUE(app.GetGame()->Save(path.toStdString()));
             ModalAnswerer pick({PickFile(path)});
             app.Command(CmdResumeGame);
             EXPECT_TRUE(pick.Finished());
         },
         gsPlaying},
        {"exit",
         [](TkvApp& app) {
             ModalAnswerer yes(7506, 1);
             app.Command(CmdExit);
             EXPECT_EQ(yes.Seen(), Seen{7506});
             EXPECT_FALSE(app.GetMainWindow()->isVisible());
         },
         gsDemo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        App.reset();
        StartGated();
        for (int i = 0; i < 6 && !App->IsThinking(); ++i) {
            Board().Tick();
        }
        ASSERT_TRUE(App->IsThinking()) << "one of six ticks asks for a move";
        ASSERT_EQ(Stones(), 0);
        QSignalSpy answered(App->GetSearchWorker(), &SearchWorker::Answered);
        c.Leave(*App);
        // The search is stopped, and the gate lets a stopped search answer with its move.
        WaitFor([&] { return answered.count() > 0; }, "the stopped search's answer");
        QCoreApplication::processEvents();
        EXPECT_EQ(Stones(), 0) << "no move from the demonstration that was left";
        EXPECT_EQ(State(), c.StateAfter);
    }
}

} // namespace
