// The bench signature: a fixed set of positions, each searched at strengths 2 to 4 with a
// node budget and a fixed seed, and the moves, scores, depths and node counts of the
// answers hashed into one number. The search is deterministic for a seed and a node
// budget, so a change that does not change how the search plays prints the same number;
// one that does, almost surely another.
//
//   search_signature            prints "signature N", the searches' nodes and time
//   search_signature --verbose  also every search's answer
#include "player.h"
#include "position_text.h"
#include "recorded_games.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

struct Board {
    const char* name;
    search::Position position;
};

std::vector<Board> Boards() {
    using search::Rule;
    using search_test::MakePosition;
    std::vector<Board> boards;
    for (const int stones : {1, 4, 8, 12, 16, 20, 24, 30, 36, 42, 50, 60, 70}) {
        boards.push_back({"game16", bench::GamePosition(bench::Game16, stones)});
    }
    for (const int stones : {6, 12, 18}) {
        boards.push_back({"game20", bench::GamePosition(bench::Game20, stones, 20)});
    }
    for (const int stones : {6, 12, 16}) {
        boards.push_back({"game15exact",
                          bench::GamePosition(bench::Game15Exact, stones, 15, Rule::ExactLength)});
    }
    // A win by fours of five moves, a win by threes to stop, an open three to block.
    boards.push_back(
        {"vcf5", MakePosition(16, 5, Rule::LengthOrMore, "3,8 4,8 5,8 6,10 6,11 8,11 9,10 8,8",
                              "2,8 6,12 9,12 10,10 13,2 14,14 0,15 15,5")});
    boards.push_back({"defend_vct",
                      MakePosition(16, 5, Rule::LengthOrMore, "7,10 7,9 7,11 8,9", "7,6 7,4 7,8")});
    boards.push_back(
        {"open_three", MakePosition(16, 5, Rule::LengthOrMore, "2,2 13,2 2,13", "6,7 7,7 8,7")});
    return boards;
}

// FNV-1a over the values' bytes.
class Hash {
public:
    void Add(std::int64_t v) {
        for (int i = 0; i < 8; ++i) {
            value_ =
                (value_ ^ (static_cast<std::uint64_t>(v >> (8 * i)) & 0xff)) * 0x100000001b3ULL;
        }
    }
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

// The node budget of each strength's search.
constexpr std::uint64_t NodesFor(int level) {
    return level == 2 ? 5000 : level == 3 ? 20000 : 60000;
}

} // namespace

int main(int argc, char** argv) {
    const bool verbose = argc > 1 && std::strcmp(argv[1], "--verbose") == 0;
    if (argc > 1 && !verbose) {
        std::fprintf(stderr, "usage: search_signature [--verbose]\n");
        return 2;
    }
    Hash hash;
    std::uint64_t nodes = 0;
    int searches = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const Board& b : Boards()) {
        for (const Strength strength : {Strength(2), Strength(3), Strength(4)}) {
            const int level = strength.Number();
            const search::Limits limits{std::chrono::milliseconds(0), NodesFor(level), 0};
            const search::Outcome o = search::ChooseMove(b.position, strength, limits, {}, 1);
            for (const std::int64_t v :
                 {std::int64_t{o.move.x}, std::int64_t{o.move.y}, std::int64_t{o.score},
                  std::int64_t{o.depth}, static_cast<std::int64_t>(o.nodes)}) {
                hash.Add(v);
            }
            nodes += o.nodes;
            ++searches;
            if (verbose) {
                std::printf("%-12s strength %d: %d,%d score %d depth %d nodes %" PRIu64 "\n",
                            b.name, level, o.move.x, o.move.y, o.score, o.depth, o.nodes);
            }
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("signature %" PRIu64 " (%d searches, %" PRIu64 " nodes, %.2f s)\n", hash.Value(),
                searches, nodes, seconds);
    return 0;
}
