// Reading any bytes as a game record (SGF or PSQ): a refused file has its message; an
// accepted game holds only what a game can have (a board of 5 to 22, every stone inside
// it and on a square of its own, sides that alternate, a clock that never goes back), and
// written again as SGF it reads back the same; one that PSQ holds reads back from PSQ
// with the same squares too. Read as a collection, the bytes give the same first game or
// refusal, and every game of them holds to the same.
//
// Built twice, as sgf_record_fuzz and psq_record_fuzz: the reader is told by the content,
// so each target is one reader by its seeds (tests/fuzz/seeds/sgf_record, psq_record).
#include "fuzz_support.h"
#include "game_notation.h"

#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace {

void CheckSameMoves(const GameMoves& a, const GameMoves& b, bool sides) {
    FUZZ_CHECK(a.Size == b.Size && a.Moves.size() == b.Moves.size());
    for (std::size_t i = 0; i < a.Moves.size(); ++i) {
        FUZZ_CHECK(a.Moves[i].X == b.Moves[i].X && a.Moves[i].Y == b.Moves[i].Y);
        FUZZ_CHECK(a.Moves[i].Clock == b.Moves[i].Clock);
        FUZZ_CHECK(!sides ||
                   (a.Moves[i].Side == b.Moves[i].Side && a.Moves[i].Hint == b.Moves[i].Hint));
    }
}

// What an accepted game may hold, and that its records read back.
void CheckGame(const GameMoves& g) {
    FUZZ_CHECK(g.Size >= 5 && g.Size <= 22);
    FUZZ_CHECK(g.WinLength >= 5 && g.WinLength <= g.Size);
    std::set<std::pair<int, int>> taken;
    for (const SetupStone& s : g.Setup) {
        FUZZ_CHECK(s.X >= 0 && s.X < g.Size && s.Y >= 0 && s.Y < g.Size);
        FUZZ_CHECK(taken.insert({s.X, s.Y}).second);
    }
    int side = g.FirstSide;
    std::int32_t clock = 0;
    for (const GameMove& m : g.Moves) {
        FUZZ_CHECK(m.Side == side);
        FUZZ_CHECK(m.Clock >= clock);
        if (!m.IsSkip()) {
            FUZZ_CHECK(m.X >= 0 && m.X < g.Size && m.Y >= 0 && m.Y < g.Size);
            FUZZ_CHECK(taken.insert({m.X, m.Y}).second);
        }
        side = Opponent(side);
        clock = m.Clock;
    }

    const notation::ReadResult sgf =
        notation::ReadRecord(notation::WriteRecord(g, notation::Format::Sgf));
    FUZZ_CHECK(sgf.Ok);
    CheckSameMoves(sgf.Game, g, true);
    FUZZ_CHECK(sgf.Game.Setup.size() == g.Setup.size() && sgf.Game.FirstSide == g.FirstSide);
    FUZZ_CHECK(sgf.Game.WinLength == g.WinLength && sgf.Game.ExactLength == g.ExactLength);
    if (notation::FitsFormat(g, notation::Format::Psq)) {
        const notation::ReadResult psq =
            notation::ReadRecord(notation::WriteRecord(g, notation::Format::Psq));
        FUZZ_CHECK(psq.Ok);
        CheckSameMoves(psq.Game, g, false);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const notation::ReadResult r = notation::ReadRecord(bytes);
    FUZZ_CHECK(r.Ok == r.Error.empty());
    if (r.Ok) {
        CheckGame(r.Game);
    }
    // Every game of the bytes as a collection, the first as ReadRecord reads it.
    const std::vector<notation::ReadResult> all = notation::ReadRecords(bytes);
    FUZZ_CHECK(!all.empty() && all.front().Ok == r.Ok && all.front().Error == r.Error);
    for (const notation::ReadResult& game : all) {
        FUZZ_CHECK(game.Ok == game.Error.empty());
        if (game.Ok) {
            CheckGame(game.Game);
        }
    }
    return 0;
}
