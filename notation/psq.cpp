// Piskvork's PSQ, as tournament managers write it:
//
//   Piskvorky 20x20, 11:11, 0
//   10,10,0
//   11,10,1562
//   pbrain-one.exe
//   pbrain-other.exe
//   -1
//
// The first line names the board; then one line a move, "x,y,time": the column and the
// row counted from 1 (row 1 at the top) and the time the move took in milliseconds. The
// moves alternate from the first player's, which is crosses'. Whatever follows the moves
// (the players' programs, a result) is not read.
#include "formats.h"
#include "move_collector.h"

#include "board.h"

#include <vector>

namespace notation {

namespace {

constexpr std::string_view Magic = "Piskvorky";

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

std::vector<std::string_view> Split(std::string_view s, char by) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = s.find(by);
        parts.push_back(Trim(s.substr(0, at)));
        if (at == std::string_view::npos) {
            return parts;
        }
        s.remove_prefix(at + 1);
    }
}

std::string LineText(int line) {
    return "Запись PSQ, строка " + std::to_string(line) + ": ";
}

// "Piskvorky 20x20, 11:11, 0": the board's size, which must be square and 5 to 22.
std::string ReadHeader(std::string_view line, int& size) {
    if (!line.starts_with(Magic)) {
        return "Запись PSQ должна начинаться со строки «Piskvorky NxN, ...».";
    }
    const std::string_view board = Trim(Split(line.substr(Magic.size()), ',').front());
    const std::size_t x = board.find('x');
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (x == std::string_view::npos || !ParseNumber(board.substr(0, x), 1000, width) ||
        !ParseNumber(board.substr(x + 1), 1000, height)) {
        return LineText(1) + "нет размера доски «NxN».";
    }
    if (width != height) {
        return LineText(1) + "доска не квадратная.";
    }
    if (width < MinRecordSize || width > MaxRecordSize) {
        return LineText(1) + "размер доски " + std::to_string(width) + " x " +
               std::to_string(height) + " вне пределов от 5 до 22.";
    }
    size = static_cast<int>(width);
    return {};
}

// A line that starts like a move: a digit, and a comma somewhere.
bool LooksLikeMove(std::string_view line) {
    return !line.empty() && line.front() >= '0' && line.front() <= '9' &&
           line.find(',') != std::string_view::npos;
}

} // namespace

ReadResult ReadPsq(std::string_view text) {
    std::vector<std::string_view> lines = Split(text, '\n');
    // A file cut short ends in the middle of a line; a whole one ends with a line break.
    const bool cut = !text.empty() && text.back() != '\n';
    int size = 0;
    if (std::string error = ReadHeader(lines.front(), size); !error.empty()) {
        return Refused(cut && lines.size() == 1 ? "Запись PSQ оборвана в первой строке." : error);
    }
    MoveCollector game(size);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const int number = static_cast<int>(i) + 1;
        if (line.empty()) {
            continue;
        }
        if (!LooksLikeMove(line)) {
            break; // the players' programs and the result
        }
        if (cut && i + 1 == lines.size()) {
            return Refused("Запись PSQ оборвана на строке " + std::to_string(number) + ".");
        }
        const std::vector<std::string_view> fields = Split(line, ',');
        std::int64_t x = 0;
        std::int64_t y = 0;
        std::int64_t ms = 0;
        if ((fields.size() != 2 && fields.size() != 3) || !ParseNumber(fields[0], 1000, x) ||
            !ParseNumber(fields[1], 1000, y) ||
            (fields.size() == 3 && !ParseNumber(fields[2], std::int64_t{1} << 40, ms))) {
            return Refused(LineText(number) + "ход должен быть записан как «x,y,время».");
        }
        const int side = game.Result().Moves.size() % 2 == 0 ? Crosses : Noughts;
        const std::string error =
            game.AddMove(static_cast<int>(x) - 1, static_cast<int>(y) - 1, side, ms);
        if (!error.empty()) {
            return Refused(LineText(number) + "ход " +
                           std::to_string(game.Result().Moves.size() + 1) + ": " + error + ".");
        }
    }
    ReadResult r;
    r.Ok = true;
    r.Game = std::move(game.Result());
    return r;
}

std::string WritePsq(const GameMoves& game) {
    std::string s =
        "Piskvorky " + std::to_string(game.Size) + "x" + std::to_string(game.Size) + ", 11:11, 0\n";
    std::int32_t clock = game.StartClock;
    for (const GameMove& m : game.Moves) {
        const std::int64_t ms = std::max<std::int64_t>(0, std::int64_t{m.Clock} - clock) * 100;
        clock = m.Clock;
        if (!m.IsSkip()) {
            s += std::to_string(m.X + 1) + "," + std::to_string(m.Y + 1) + "," +
                 std::to_string(ms) + "\n";
        }
    }
    return s;
}

} // namespace notation
