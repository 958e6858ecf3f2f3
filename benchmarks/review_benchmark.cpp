// The review's figures for a game of 60 moves, in the real application offscreen: the time
// until every position has its verdict with all cores but one and with one core, and,
// while the verdicts are worked out, the time of each step through the game in the review
// window (the key, the window brought up to date and painted) and of each tick of the main
// window behind it, where the demonstration plays.
#include "offscreen_app.h"
#include "review_window.h"
#include "tkv_app.h"
#include "tkv_win.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A game the searching player played against an outside engine, 16 x 16, five or more.
const char* const Game =
    "9,8 9,5 7,5 10,6 11,7 10,5 10,4 11,6 12,7 11,5 12,5 9,7 8,8 9,6 8,6 11,4 12,3 8,5 9,4 "
    "12,4 13,3 11,3 11,2 7,4 6,3 10,8 10,7 13,4 15,4 11,9 8,7 10,9 12,10 13,7 13,5 8,10 10,10 "
    "9,9 8,9 7,10 7,11 9,10 6,10 8,11 7,12 9,12 10,13 8,12 9,11 11,12 8,13 12,6 13,6 14,8 15,9 "
    "11,8 13,8 10,11 6,13 6,11";

GameMoves Moves() {
    GameMoves g;
    std::istringstream in(Game);
    std::string square;
    int side = Crosses;
    while (in >> square) {
        const auto comma = square.find(',');
        g.Moves.push_back(GameMove{std::stoi(square.substr(0, comma)),
                                   std::stoi(square.substr(comma + 1)), side, false, 0});
        side = Opponent(side);
    }
    return g;
}

struct Times {
    std::vector<double> us;
    void Add(Clock::time_point start) {
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    double Longest() const { return us.empty() ? 0 : *std::max_element(us.begin(), us.end()); }
    double Mean() const {
        double sum = 0;
        for (const double t : us) {
            sum += t;
        }
        return us.empty() ? 0 : sum / static_cast<double>(us.size());
    }
};

// Reviews the game with `threads` threads, stepping and ticking until every verdict is in.
void Measure(OffscreenApp& offscreen, int threads) {
    TkvApp& app = offscreen.App();
    const GameMoves game = Moves();
    auto* review = new ReviewWindow(game, QStringLiteral("Разбор партии"), nullptr, {},
                                    search::AnalysisLimits(), threads);
    review->show();
    bool finished = false;
    QObject::connect(review, &ReviewWindow::AnalysisFinished, [&finished] { finished = true; });
    Times steps;
    Times ticks;
    const auto start = Clock::now();
    while (!finished) {
        const int key =
            review->Current() == static_cast<int>(game.Moves.size()) ? Qt::Key_Home : Qt::Key_Right;
        const auto stepStart = Clock::now();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(review->MoveList(), &press);
        review->repaint();
        steps.Add(stepStart);

        // A tick that ends a demonstration's game shows its notice, which waits for the
        // closer: that tick is left out, as in the tick benchmark.
        const int notices = offscreen.DialogsClosed();
        const auto tickStart = Clock::now();
        app.GetBoardWindow()->Tick();
        if (offscreen.DialogsClosed() == notices) {
            ticks.Add(tickStart);
        }
        // The verdicts that came in, and the rest of the events, as the event loop would.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("review of %zu moves, %d thread(s): every verdict in %.1f s\n", game.Moves.size(),
                review->Worker()->ThreadCount(), seconds);
    std::printf("  step in the review: longest %.1f ms, mean %.2f ms over %zu steps\n",
                steps.Longest() / 1000, steps.Mean() / 1000, steps.us.size());
    std::printf("  main window's tick: longest %.2f ms, mean %.3f ms over %zu ticks\n",
                ticks.Longest() / 1000, ticks.Mean() / 1000, ticks.us.size());
    delete review;
}

} // namespace

int main(int argc, char** argv) {
    OffscreenApp offscreen(argc, argv);
    if (!offscreen.IsStarted()) {
        return 1;
    }
    Measure(offscreen, VerdictWorker::DefaultThreadCount());
    if (argc < 2 || std::string(argv[1]) != "--many-only") {
        Measure(offscreen, 1);
    }
    return 0;
}
