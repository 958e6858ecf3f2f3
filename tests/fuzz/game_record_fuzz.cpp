// Reading any bytes as a game record (SGF or PSQ): a refused file has its message; an
// accepted game holds only what a game can have (a board of 5 to 22, every stone inside
// it and on a square of its own, sides that alternate, a clock that never goes back), and
// written again as SGF it reads back the same; one that PSQ holds reads back from PSQ
// with the same squares too.
//
// Built twice, as sgf_record_fuzz and psq_record_fuzz: the reader is told by the content,
// so each target is one reader by its seeds (tests/fuzz/seeds/sgf_record, psq_record).
#include "fuzz_support.h"
#include "game_notation.h"

#include <set>
#include <string_view>
#include <utility>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const notation::ReadResult r = notation::ReadRecord(bytes);
    if (!r.Ok) {
        FUZZ_CHECK(!r.Error.empty());
        return 0;
    }
    const GameMoves& g = r.Game;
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
    return 0;
}
