#pragma once

#include "kept_table.h"
#include "player.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

// Runs the computer's search on a thread of its own, so that the window's thread stays
// free: the position is handed over as a copy with a generation number, and the answer
// comes back to the thread that owns the worker as a queued call, together with that
// number, so the owner can tell an answer for a position that no longer stands.
//
// One search runs at a time. Starting a search, or Stop, asks the running one to stop; a
// stopped search still answers, with its generation, and the owner drops it. A stopped
// thread is not waited for: the next Start joins those that have finished by then (Reap),
// and the destructor stops and joins all that remain.
//
// The searches share one transposition table, kept from move to move so that a search
// starts from what the ones before it learned (Limits::table). A search takes the table
// only once the stopped one before it has let it go, so that two never use it at once (a
// search stopped while it waits goes on without it); ClearTable gives the searches that
// follow a new, empty one.
class SearchWorker : public QObject {
    Q_OBJECT

public:
    using SearchFunction = std::function<search::Outcome(
        const search::Position& position, Strength level, const search::Limits& limits,
        std::stop_token stop, std::uint64_t seed)>;
    // Called on the owner's thread with the generation a search was started with.
    using AnswerHandler = std::function<void(std::uint64_t generation, search::Outcome outcome)>;

    // search defaults to search::ChooseMove.
    explicit SearchWorker(AnswerHandler answer, SearchFunction search = {});
    ~SearchWorker() override;

    SearchWorker(const SearchWorker&) = delete;
    SearchWorker& operator=(const SearchWorker&) = delete;

    // Starts a search at level with the budget of that level. When no thread can be
    // started, the answer (queued all the same) names no move.
    void Start(const search::Position& position, Strength level, std::uint64_t generation,
               std::uint64_t seed);
    // Asks the running search, if any, to stop.
    void Stop();
    // The searches started from now on begin with an empty table: for a new game, a
    // resumed one, or other options.
    void ClearTable();
    // Searches started so far, and searches still running (stopped ones included).
    int StartedCount() const { return Started; }
    int RunningCount() const;

    // How the search threads are started; by default a std::jthread runs the body. A test
    // puts in one that throws std::system_error, as std::jthread does when the system has
    // no thread to give.
    using ThreadStarter = std::function<std::jthread(std::function<void(std::stop_token)> body)>;
    void SetThreadStarter(ThreadStarter starter) { StartThread = std::move(starter); }

signals:
    // After the answer handler has run for a search of this generation.
    void Answered(quint64 generation);

private:
    struct Job {
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    // Joins the threads that have finished.
    void Reap();
    // Queues the answer of a search to the owner's thread.
    void PostAnswer(std::uint64_t generation, const search::Outcome& outcome);

    AnswerHandler Answer;
    SearchFunction Search;
    ThreadStarter StartThread;
    std::vector<Job> Jobs; // the last one is the current search
    std::shared_ptr<search::KeptTable> Table = std::make_shared<search::KeptTable>();
    int Started = 0;
};
