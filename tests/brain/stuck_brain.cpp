// A brain whose search never stops, for the test of how the real loop ends: it answers
// without the search once the turn's time is gone, and at END must end the process
// without destroying what the search still reads.
#include "brain_session.h"
#include "serve.h"

#include <iostream>
#include <vector>

namespace {

// Read by the search all the time, and destroyed among the exit's destructors, as the
// search's tables of line patterns are.
const std::vector<int>& Table() {
    static const std::vector<int> table(4096, 1);
    return table;
}

search::Outcome NeverStops(const search::Position&, int, const search::Limits&, std::stop_token,
                           std::uint64_t) {
    const std::vector<int>& table = Table();
    volatile long sum = 0;
    for (;;) {
        for (const int v : table) {
            sum = sum + v;
        }
    }
}

} // namespace

int main() {
    Table();
    BrainSession session(4, 1, NeverStops);
    return brain::Serve(session, std::cin, std::cout);
}
