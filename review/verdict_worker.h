#pragma once

#include "analysis.h"
#include "player.h"

#include <QObject>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

// Works out the verdicts on a game's positions in the background, on threads of its own
// (by default all the machine's cores but one, so that the windows keep one), each taking
// the next position not yet taken. Each verdict comes back to the owner's thread as a
// queued call of the handler, in the order they are found:
//
//     VerdictWorker worker(positions, [](std::size_t k, const search::Verdict& v) { ... });
//     worker.Start();
//     ...
//     worker.Stop();   // the threads stopped and joined; no handler call comes after this
class VerdictWorker : public QObject {
    Q_OBJECT

public:
    using AnalyseFunction = std::function<search::Verdict(
        const search::Position& position, const search::Limits& limits, std::stop_token stop,
        std::uint64_t seed)>;
    using VerdictHandler = std::function<void(std::size_t index, const search::Verdict& verdict)>;

    // analyse defaults to search::Analyse, limits to search::AnalysisLimits, threads (0)
    // to DefaultThreadCount.
    VerdictWorker(std::vector<search::Position> positions, VerdictHandler handler,
                  AnalyseFunction analyse = {}, search::Limits limits = search::AnalysisLimits(),
                  int threads = 0);
    ~VerdictWorker() override;

    VerdictWorker(const VerdictWorker&) = delete;
    VerdictWorker& operator=(const VerdictWorker&) = delete;

    // Starts the threads; a thread the system cannot give is done without.
    void Start();
    // Asks every thread to stop and joins them. Verdicts found but not yet handled are
    // dropped: after this returns the handler is never called again.
    void Stop();

    int ThreadCount() const { return Threads; }
    // Threads started and not yet joined.
    int RunningCount() const { return static_cast<int>(Running.size()); }
    std::size_t DeliveredCount() const { return Delivered; }
    bool IsDone() const { return Delivered == Positions.size(); }

    // The machine's cores but one, and at least one.
    static int DefaultThreadCount();

signals:
    // Once every position has its verdict.
    void Finished();

private:
    void Work(std::stop_token stop);

    std::vector<search::Position> Positions;
    VerdictHandler Handler;
    AnalyseFunction Analyse;
    search::Limits Limits;
    int Threads;
    std::atomic<std::size_t> NextIndex{0};
    std::vector<std::jthread> Running;
    std::size_t Delivered = 0;
    bool Stopped = false;
};
