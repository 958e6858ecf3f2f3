// The time one tick of the board timer takes in the real application, offscreen: the
// demonstration's ticks (a request for the computer's move on every sixth) and a game's
// ticks (the clock); and the time the window's thread takes to play each answer of the
// search worker when it comes in (the move and the refresh), in the demonstration and in
// a game against the computer.
#include "game_record.h"
#include "offscreen_app.h"
#include "search_worker.h"
#include "tkv_app.h"
#include "tkv_win.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    std::vector<double> us;
    void Add(Clock::time_point start) {
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    // The longest, the 99th percentile (what leaves out a loaded machine's rare stalls)
    // and the mean.
    void Print(const char* what, const char* unit) const {
        if (us.empty()) {
            std::printf("%s: none\n", what);
            return;
        }
        std::vector<double> sorted = us;
        std::sort(sorted.begin(), sorted.end());
        double mean = 0;
        for (const double t : sorted) {
            mean += t / static_cast<double>(sorted.size());
        }
        std::printf("%s: longest %.0f us, 99%% within %.0f us, mean %.1f us over %zu %s\n", what,
                    sorted.back(), sorted[sorted.size() * 99 / 100], mean, sorted.size(), unit);
    }
};

// Times `count` ticks and the answers they wait for. Before each, `prepare` sets the game
// up. After a tick, a search that runs is waited for off the clock, and the handing over
// of its answer to the window's thread is timed. A tick or an answer that ends a game
// shows a notice; it is closed at once and left out.
template <class Prepare>
void TimeTicks(OffscreenApp& offscreen, int count, Prepare prepare, Figures& ticks,
               Figures& answers) {
    TkvApp& app = offscreen.App();
    SearchWorker& worker = *app.GetSearchWorker();
    for (int i = 0; i < count; ++i) {
        prepare();
        int closed = offscreen.DialogsClosed();
        const auto tickStart = Clock::now();
        app.GetBoardWindow()->Tick();
        if (offscreen.DialogsClosed() == closed) {
            ticks.Add(tickStart);
        }
        if (app.IsThinking()) {
            while (worker.RunningCount() > 0) {
                std::this_thread::yield();
            }
            closed = offscreen.DialogsClosed();
            const auto answerStart = Clock::now();
            QCoreApplication::sendPostedEvents(&worker, QEvent::MetaCall);
            if (offscreen.DialogsClosed() == closed) {
                answers.Add(answerStart);
            }
        }
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char** argv) {
    OffscreenApp offscreen(argc, argv);
    if (!offscreen.IsStarted()) {
        return 1;
    }
    TkvApp& app = offscreen.App();
    TkvDat& game = *app.GetGame();

    Figures demoTicks;
    Figures demoAnswers;
    TimeTicks(
        offscreen, 6000,
        [&] {
            if (game.GameResult() != 0) {
                app.CmDemo();
            }
        },
        demoTicks, demoAnswers);
    demoTicks.Print("tick, demonstration", "ticks");
    demoAnswers.Print("  answer played, demonstration", "answers");

    // A game: whenever the person is to move, a cross on the first free square of a
    // scattered walk over the board; the computer answers at strength 1.
    app.CmStart();
    int walk = 0;
    Figures playTicks;
    Figures playAnswers;
    TimeTicks(
        offscreen, 2000,
        [&] {
            if (game.GameResult() != 0) {
                app.CmDemo();
                app.CmStart();
            }
            while (game.IsHumanToMove()) {
                walk = (walk + 37) % 256;
                game.PlaceMove(walk / 16, walk % 16);
                if (game.GameResult() != 0) {
                    app.CmDemo();
                    app.CmStart();
                }
            }
        },
        playTicks, playAnswers);
    playTicks.Print("tick, game against the computer", "ticks");
    playAnswers.Print("  answer played, game against the computer", "answers");
    return 0;
}
