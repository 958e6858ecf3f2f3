// pbrain-stavorin: the computer player of Ставорин for gomoku tournament managers.
// Reads protocol commands on standard input and answers on standard output.
#include "brain_session.h"
#include "computer_player.h"
#include "serve.h"

#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* Usage = "usage: pbrain-stavorin [--level N]   (N is the strength, 1 to 4; "
                              "4 by default)\n";

} // namespace

int main(int argc, char** argv) {
    Strength level = Strength::Strongest();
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
        const std::optional<Strength> named = Strength::Parse(value);
        if (!named) {
            std::cerr << "pbrain-stavorin: the strength must be 1 to 4, not " << value << '\n'
                      << Usage;
            return 2;
        }
        level = *named;
    }

    // The search's seeds, and with them strength 1's random squares, come from the system's
    // source of randomness, so that brains started together play different games.
    BrainSession session(level, RandomSeed());

    std::ios::sync_with_stdio(false);
    return brain::Serve(session, std::cin, std::cout);
}
