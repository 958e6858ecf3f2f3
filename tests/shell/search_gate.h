#pragma once

#include "computer_player.h"
#include "player.h"
#include "tkv_app.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

// A search that holds its answer until the gate is open or the search is stopped, then
// answers with the one-move rule on the position it was given. It notes the strength of
// every search started.
class Gate {
public:
    search::Outcome Run(const search::Position& position, Strength level, std::stop_token stop,
                        std::uint64_t seed) {
        {
            const std::stop_callback wake(stop, [this] {
                std::lock_guard lock(Mutex);
                Changed.notify_all();
            });
            std::unique_lock lock(Mutex);
            Levels.push_back(level.Number());
            Changed.wait(lock, [this, &stop] { return IsOpen || stop.stop_requested(); });
        }
        return search::ChooseMove(position, 1, search::Limits{}, stop, seed);
    }
    void SetOpen(bool open) {
        {
            std::lock_guard lock(Mutex);
            IsOpen = open;
        }
        Changed.notify_all();
    }
    std::vector<int> StartedLevels() {
        std::lock_guard lock(Mutex);
        return Levels;
    }
    // The first n, sorted: a search stopped before its thread ran may record its start
    // after the one that replaced it, and the computer may already think about its next
    // move.
    std::vector<int> FirstLevelsSorted(std::size_t n) {
        std::vector<int> levels = StartedLevels();
        levels.resize(std::min(levels.size(), n));
        std::sort(levels.begin(), levels.end());
        return levels;
    }

private:
    std::mutex Mutex;
    std::condition_variable Changed;
    bool IsOpen = false;
    std::vector<int> Levels;
};

// The application's search function behind a gate.
inline TkvApp::SearchFunction GatedSearch(std::shared_ptr<Gate> gate) {
    return
        [gate = std::move(gate)](const search::Position& position, Strength level,
                                 const search::Limits&, std::stop_token stop, std::uint64_t seed) {
            return gate->Run(position, level, stop, seed);
        };
}
