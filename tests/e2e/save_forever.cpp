// Saves games without end, for the test that kills a save at random moments:
//   save_forever FILE           saves two different games into FILE by turns until killed
//   save_forever --once FILE    saves the first of them once; exit status 0 when it worked
//   save_forever --images DIR   writes the two games as DIR/a.kvs and DIR/b.kvs
// The saves are the game's own (TkvDat::Save), so a kill lands anywhere in a real save.
#include "game_record.h"
#include "option_source.h"

#include <cstdio>
#include <string>

namespace {

// Two games under way that differ in every part of the file that a game changes.
void MakeGame(TkvDat& game, int variant) {
    const GameOptions options{1,
                              1,
                              1,
                              1,
                              1,
                              static_cast<std::int8_t>(variant),
                              static_cast<std::int8_t>(5 + 4 * variant)};
    game.Reset(&options);
    for (int i = 0; i < 6 + 2 * variant; ++i) {
        game.PlaceMove(i % 4 + 4 * variant, 2 * (i / 4) + i % 2 + 5 * variant);
    }
    for (int i = 0; i < 1000 + 777 * variant; ++i) {
        game.TickClock();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: save_forever [--once|--images] FILE\n");
        return 2;
    }
    TkvDat games[2];
    MakeGame(games[0], 0);
    MakeGame(games[1], 1);
    const std::string first = argv[1];
    if (first == "--once" && argc == 3) {
        return games[0].Save(argv[2]) ? 0 : 1;
    }
    if (first == "--images" && argc == 3) {
        const std::string dir = argv[2];
        return games[0].Save(dir + "/a.kvs") && games[1].Save(dir + "/b.kvs") ? 0 : 1;
    }
    for (unsigned n = 0;; ++n) {
        if (!games[n % 2].Save(first)) {
            std::fprintf(stderr, "save %u failed\n", n);
            return 1;
        }
    }
}
