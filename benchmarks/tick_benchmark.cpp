// The time one tick of the board timer takes in the real application, offscreen: the
// demonstration's ticks (a computer move and a refresh on every sixth) and a game's ticks
// (the clock, and the computer's answer to a person's move).
#include "game_record.h"
#include "scale.h"
#include "tkv_app.h"
#include "tkv_win.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double longest = 0;
    double mean = 0;
    int ticks = 0;
};

// Times `count` ticks. Before each, `prepare` sets the game up (a decided game is
// replaced by a new one, so that no notice interrupts the measurement).
// A tick that ends a game shows a notice; it is closed at once and that tick is left out.
template <class Prepare> Figures TimeTicks(TkvApp& app, int count, Prepare prepare) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(count));
    bool noticeShown = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&noticeShown] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            noticeShown = true;
            dialog->reject();
        }
    });
    closer.start(1);
    for (int i = 0; i < count; ++i) {
        prepare();
        noticeShown = false;
        const auto start = Clock::now();
        app.GetBoardWindow()->Tick();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        if (!noticeShown) {
            times.push_back(us);
        }
        QCoreApplication::processEvents();
    }
    count = static_cast<int>(times.size());
    Figures f;
    f.ticks = count;
    f.longest = *std::max_element(times.begin(), times.end());
    for (const double t : times) {
        f.mean += t / count;
    }
    return f;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());

    ScaleFactor(AutoScale());
    TkvApp app([](unsigned) { return false; });
    TheApp = &app;
    if (!app.InitInstance()) {
        return 1;
    }

    TkvDat& game = *app.GetGame();
    const Figures demo = TimeTicks(app, 6000, [&] {
        if (game.GameResult() != 0) {
            app.CmDemo();
        }
    });
    std::printf("tick, demonstration: longest %.0f us, mean %.1f us over %d ticks\n", demo.longest,
                demo.mean, demo.ticks);

    // A game: whenever the person is to move, a cross on the first free square of a
    // scattered walk over the board; the tick then lets the computer answer.
    app.CmStart();
    int walk = 0;
    const Figures play = TimeTicks(app, 2000, [&] {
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
    });
    std::printf("tick, game against the computer: longest %.0f us, mean %.1f us over %d ticks\n",
                play.longest, play.mean, play.ticks);
    TheApp = nullptr;
    return 0;
}
