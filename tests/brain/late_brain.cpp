// A brain whose search misses every deadline, for the tests of how the real loop ends:
// it answers without the search once the turn's time is gone, and at END must neither
// end under a search still running nor wait for ever for one that never stops.
//
//     late_brain late    the search stops 300 ms after it is asked to
//     late_brain never   the search never stops
#include "brain_session.h"
#include "serve.h"

#include <chrono>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Read by the search all the time, and destroyed among the exit's destructors, as the
// search's tables of line patterns are.
const std::vector<int>& Table() {
    static const std::vector<int> table(4096, 1);
    return table;
}

using Clock = std::chrono::steady_clock;

// Reads the table until `after` has passed since the stop was asked; for ever without it.
search::Outcome ReadTable(std::stop_token stop, std::optional<std::chrono::milliseconds> after) {
    const std::vector<int>& table = Table();
    volatile long sum = 0;
    std::optional<Clock::time_point> asked;
    while (!(after && asked && Clock::now() - *asked > *after)) {
        if (!asked && stop.stop_requested()) {
            asked = Clock::now();
        }
        for (const int v : table) {
            sum = sum + v;
        }
    }
    return {};
}

search::Outcome Late(const search::Position&, Strength, const search::Limits&, std::stop_token stop,
                     std::uint64_t) {
    return ReadTable(stop, std::chrono::milliseconds(300));
}

search::Outcome Never(const search::Position&, Strength, const search::Limits&,
                      std::stop_token stop, std::uint64_t) {
    return ReadTable(stop, std::nullopt);
}

} // namespace

int main(int argc, char** argv) {
    Table();
    const bool never = argc > 1 && std::string_view(argv[1]) == "never";
    BrainSession session(4, 1, never ? Never : Late);
    return brain::Serve(session, std::cin, std::cout);
}
