#pragma once

#include <chrono>
#include <cstdint>
#include <stop_token>

// When a search must give up: a node count, a deadline and a stop token from another
// thread. Every visited position calls Tick(); the clock and the token are read every few
// hundred nodes, so a stop is seen within a fraction of a millisecond. Once spent, a budget
// stays spent. A node limit alone keeps a search deterministic.
namespace search {

class Budget {
public:
    using Clock = std::chrono::steady_clock;

    Budget(std::uint64_t nodeLimit, Clock::time_point deadline, bool hasDeadline,
           std::stop_token stop)
        : nodeLimit_(nodeLimit), deadline_(deadline), hasDeadline_(hasDeadline),
          stop_(std::move(stop)) {}

    // Counts a node; true when the search must stop now.
    bool Tick() {
        ++nodes_;
        if (spent_) {
            return true;
        }
        if (nodeLimit_ != 0 && nodes_ >= nodeLimit_) {
            spent_ = true;
        } else if ((nodes_ & 255) == 0) {
            Poll();
        }
        return spent_;
    }
    // Reads the clock and the token now.
    bool Poll() {
        if (!spent_ && (stop_.stop_requested() || (hasDeadline_ && Clock::now() >= deadline_))) {
            spent_ = true;
        }
        return spent_;
    }
    bool Spent() const { return spent_; }
    std::uint64_t Nodes() const { return nodes_; }
    std::uint64_t NodeLimit() const { return nodeLimit_; }
    bool HasDeadline() const { return hasDeadline_; }
    Clock::time_point Deadline() const { return deadline_; }

private:
    std::uint64_t nodeLimit_;
    Clock::time_point deadline_;
    bool hasDeadline_;
    std::stop_token stop_;
    std::uint64_t nodes_ = 0;
    bool spent_ = false;
};

} // namespace search
