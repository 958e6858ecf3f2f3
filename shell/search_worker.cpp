#include "search_worker.h"

#include <QMetaObject>

#include <algorithm>
#include <system_error>
#include <utility>

SearchWorker::SearchWorker(AnswerHandler answer, SearchFunction search)
    : Answer(std::move(answer)),
      Search(search ? std::move(search) : SearchFunction(search::ChooseMove)) {}

SearchWorker::~SearchWorker() {
    // Every thread is asked to stop and joined here, before the object goes: a thread
    // posts its answer to this object, and the posted calls die with it.
    for (Job& job : Jobs) {
        job.thread.request_stop();
    }
    Jobs.clear();
}

void SearchWorker::Start(const search::Position& position, Strength level, std::uint64_t generation,
                         std::uint64_t seed) {
    Stop();
    Reap();
    ++Started;
    auto done = std::make_shared<std::atomic<bool>>(false);
    const search::Limits limits = search::LimitsForLevel(level);
    // The thread works on its own copies only; the search function is shared, so it must
    // be safe to call from several threads, as search::ChooseMove is at every strength.
    auto body = [this, position, level, limits, generation, seed, done, search = Search,
                 table = Table](std::stop_token stop) {
        search::Outcome outcome;
        {
            // A search stopped before the one ahead of it let the table go searches
            // without it: it must not wait behind a later search.
            const search::KeptTable::Lease lease = table->Borrow(stop);
            search::Limits kept = limits;
            kept.table = lease.Table();
            outcome = search(position, level, kept, stop, seed);
        }
        PostAnswer(generation, outcome);
        done->store(true);
    };
    try {
        Jobs.push_back(
            Job{StartThread ? StartThread(std::move(body)) : std::jthread(std::move(body)),
                std::move(done)});
    } catch (const std::system_error&) {
        // No thread to be had: the answer names no move, so the owner falls back on the
        // one-move rule and the game goes on.
        PostAnswer(generation, search::Outcome{});
    }
}

void SearchWorker::PostAnswer(std::uint64_t generation, const search::Outcome& outcome) {
    QMetaObject::invokeMethod(
        this,
        [this, generation, outcome] {
            Answer(generation, outcome);
            emit Answered(generation);
        },
        Qt::QueuedConnection);
}

void SearchWorker::Stop() {
    if (!Jobs.empty()) {
        Jobs.back().thread.request_stop();
    }
}

void SearchWorker::ClearTable() {
    // A search still running keeps the old table until it finishes.
    Table = std::make_shared<search::KeptTable>();
}

int SearchWorker::RunningCount() const {
    return static_cast<int>(
        std::count_if(Jobs.begin(), Jobs.end(), [](const Job& job) { return !job.done->load(); }));
}

void SearchWorker::Reap() {
    // A finished thread joins at once; the others stay until they finish.
    std::erase_if(Jobs, [](const Job& job) { return job.done->load(); });
}
