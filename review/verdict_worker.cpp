#include "verdict_worker.h"

#include <QMetaObject>

#include <algorithm>
#include <system_error>
#include <utility>

#include <sys/resource.h>
#include <unistd.h>

VerdictWorker::VerdictWorker(std::vector<search::Position> positions, VerdictHandler handler,
                             AnalyseFunction analyse, search::Limits limits, int threads)
    : Positions(std::move(positions)), Handler(std::move(handler)),
      Analyse(analyse ? std::move(analyse) : AnalyseFunction(search::Analyse)), Limits(limits),
      Threads(std::clamp(threads > 0 ? threads : DefaultThreadCount(), 1,
                         std::max(1, static_cast<int>(Positions.size())))) {}

VerdictWorker::~VerdictWorker() {
    Stop();
}

int VerdictWorker::DefaultThreadCount() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::max(1, cores - 1);
}

void VerdictWorker::Start() {
    if (!Running.empty() || Stopped) {
        return;
    }
    for (int i = 0; i < Threads; ++i) {
        try {
            Running.emplace_back([this](std::stop_token stop) { Work(stop); });
        } catch (const std::system_error&) {
            break; // the threads started so far share the positions
        }
    }
}

void VerdictWorker::Work(std::stop_token stop) {
    // Below the windows' thread, so that the steps and the game's ticks keep their pace
    // while every other core works out verdicts (on Linux a thread has a niceness of its
    // own; a refusal leaves it as it was).
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    while (!stop.stop_requested()) {
        const std::size_t k = NextIndex.fetch_add(1);
        if (k >= Positions.size()) {
            return;
        }
        // A seed of the position's own, so that each verdict is the same whichever thread
        // finds it.
        search::Verdict verdict = Analyse(Positions[k], Limits, stop, k + 1);
        if (verdict.stopped || stop.stop_requested()) {
            return;
        }
        QMetaObject::invokeMethod(
            this,
            [this, k, verdict = std::move(verdict)] {
                // A call queued before Stop finds the worker stopped and is dropped.
                if (Stopped) {
                    return;
                }
                ++Delivered;
                Handler(k, verdict);
                if (IsDone()) {
                    emit Finished();
                }
            },
            Qt::QueuedConnection);
    }
}

void VerdictWorker::Stop() {
    Stopped = true;
    for (std::jthread& t : Running) {
        t.request_stop();
    }
    Running.clear(); // joins
}
