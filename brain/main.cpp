// pbrain-stavorin: the computer player of Ставорин for gomoku tournament managers.
// Reads protocol commands on standard input and answers on standard output.
#include "brain_session.h"
#include "computer_player.h"
#include "serve.h"

#include <charconv>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr const char* Usage = "usage: pbrain-stavorin [--level N]   (N is the strength, 1 to 4; "
                              "4 by default)\n";

// The strength named by an option's value, or 0 when it names none.
int ParseLevel(std::string_view text) {
    int level = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (error != std::errc{} || end != text.data() + text.size() || level < search::MinLevel ||
        level > search::MaxLevel) {
        return 0;
    }
    return level;
}

} // namespace

int main(int argc, char** argv) {
    int level = search::MaxLevel;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            return 0;
        }
        std::string_view value;
        if (arg == "--level" && i + 1 < argc) {
            value = argv[++i];
        } else if (arg.starts_with("--level=")) {
            value = arg.substr(std::strlen("--level="));
        } else {
            std::cerr << "pbrain-stavorin: unknown option " << arg << '\n' << Usage;
            return 2;
        }
        level = ParseLevel(value);
        if (level == 0) {
            std::cerr << "pbrain-stavorin: the strength must be 1 to 4, not " << value << '\n'
                      << Usage;
            return 2;
        }
    }

    // Both the one-move rule's random squares and the search's seeds come from the system's
    // source of randomness, so that brains started together play different games.
    SeedRandom(static_cast<unsigned>(RandomSeed()));
    BrainSession session(level, RandomSeed());

    std::ios::sync_with_stdio(false);
    return brain::Serve(session, std::cin, std::cout);
}
