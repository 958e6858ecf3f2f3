// Loading any file as a saved game: a refused file leaves the game record exactly as it
// was; an accepted one holds only values a game can have, and saving it again gives the
// same bytes (the copies at 261 to 263 and 265 to 267 rebuilt). Undo, skip and the result
// then work on it without touching anything outside the board; an accepted game is one
// still to be played.
#include "fuzz_support.h"
#include "game_fixture.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = FuzzFile("game.kvs");
    const std::string again = FuzzFile("again.kvs");
    WriteFile(file, data, size);

    // A game under way, so that a refused file has something to leave alone.
    TkvDat game;
    game.PlaceMove(7, 7);
    game.PlaceMove(8, 9);
    game.TickClock();
    const auto before = Snapshot(game);

    if (!game.Load(file)) {
        FUZZ_CHECK(Snapshot(game) == before);
        return 0;
    }
    FUZZ_CHECK(size == 283);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            FUZZ_CHECK(game.GetCell(y, x) >= 0 && game.GetCell(y, x) <= 2);
        }
    }
    for (int i = 0; i < 2; ++i) {
        const int x = game.GetMarkX(i);
        const int y = game.GetMarkY(i);
        FUZZ_CHECK((x == -1 && y == -1) || game.GetCell(y, x) == i + 1);
    }
    FUZZ_CHECK(game.GetWinLength() >= 5 && game.GetWinLength() <= 16);
    FUZZ_CHECK(game.GetHintCount(1) == 0 && game.GetHintCount(0) < 65536);
    // Only a game still to be played is accepted: no line of its length, a free square.
    FUZZ_CHECK(game.GameResult() == 0);

    FUZZ_CHECK(game.Save(again));
    std::vector<std::uint8_t> expected(data, data + size);
    std::memcpy(&expected[261], &expected[264], 1);
    std::memcpy(&expected[262], &expected[268], 2);
    std::memcpy(&expected[265], &expected[268], 3);
    FUZZ_CHECK(ReadBytes(again) == expected);

    PlayingHost host;
    game.SetHost(&host);
    game.GameResult();
    game.Undo();
    game.Skip();
    game.GameResult();
    return 0;
}
