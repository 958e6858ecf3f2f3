#include "brain_session.h"

#include "computer_player.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <optional>
#include <tuple>

namespace {

constexpr int OwnStone = 1;
constexpr int OpponentStone = 2;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// A whole decimal number, nothing before or after it but blanks.
std::optional<int> Number(std::string_view s) {
    s = Trim(s);
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc{} || end != s.data() + s.size() || s.empty()) {
        return std::nullopt;
    }
    return value;
}

// Comma-separated whole numbers, exactly `count` of them.
std::optional<std::vector<int>> Numbers(std::string_view s, std::size_t count) {
    std::vector<int> values;
    for (;;) {
        const std::size_t comma = s.find(',');
        const auto value = Number(s.substr(0, comma));
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
        if (comma == std::string_view::npos) {
            break;
        }
        s.remove_prefix(comma + 1);
    }
    if (values.size() != count) {
        return std::nullopt;
    }
    return values;
}

struct Square {
    int x;
    int y;
};

std::optional<Square> ParseSquare(std::string_view s) {
    const auto v = Numbers(s, 2);
    if (!v || !IsInside((*v)[0], (*v)[1])) {
        return std::nullopt;
    }
    return Square{(*v)[0], (*v)[1]};
}

std::vector<std::string> One(std::string line) {
    return {std::move(line)};
}

} // namespace

BrainSession::BrainSession() = default;

std::vector<std::string> BrainSession::Handle(std::string_view line) {
    line = Trim(line);
    if (ReadingBoard) {
        return BoardLine(line);
    }
    if (line.empty()) {
        return {};
    }
    const std::size_t space = line.find_first_of(" \t");
    const std::string_view command = line.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space));
    return Command(Upper(command), rest);
}

std::vector<std::string> BrainSession::Command(std::string_view command, std::string_view rest) {
    if (command == "START") {
        const auto size = Number(rest);
        if (!size) {
            return One("ERROR START needs the board size");
        }
        if (*size != BoardSize) {
            return One("ERROR only a board of 16 is supported");
        }
        std::memset(Board, 0, sizeof Board);
        return One("OK");
    }
    if (command == "RESTART") {
        std::memset(Board, 0, sizeof Board);
        return One("OK");
    }
    if (command == "INFO") {
        // Managers send many keys; only the winning length matters here.
        const std::size_t space = rest.find_first_of(" \t");
        if (Upper(rest.substr(0, space)) == "WINLENGTH" && space != std::string_view::npos) {
            const auto n = Number(rest.substr(space));
            if (n && IsValidWinLength(*n)) {
                WinLength = *n;
            }
        }
        return {};
    }
    if (command == "BEGIN") {
        return One(Move());
    }
    if (command == "TURN") {
        const auto square = ParseSquare(rest);
        if (!square) {
            return One("ERROR TURN needs a square x,y on the board");
        }
        if (Board[square->y][square->x] != 0) {
            return One("ERROR that square is taken");
        }
        Board[square->y][square->x] = OpponentStone;
        return One(Move());
    }
    if (command == "BOARD") {
        std::memset(Pending, 0, sizeof Pending);
        ReadingBoard = true;
        return {};
    }
    if (command == "TAKEBACK") {
        const auto square = ParseSquare(rest);
        if (!square) {
            return One("ERROR TAKEBACK needs a square x,y on the board");
        }
        if (Board[square->y][square->x] == 0) {
            return One("ERROR that square is empty");
        }
        Board[square->y][square->x] = 0;
        return One("OK");
    }
    if (command == "ABOUT") {
        return One(R"(name="Stavorin", version="1.0", author="Stavorin developers", country="RU")");
    }
    if (command == "END") {
        Ended = true;
        return {};
    }
    return One("UNKNOWN command " + std::string(command));
}

std::vector<std::string> BrainSession::BoardLine(std::string_view line) {
    if (Upper(line) == "DONE") {
        ReadingBoard = false;
        std::memcpy(Board, Pending, sizeof Board);
        return One(Move());
    }
    if (line.empty()) {
        return {};
    }
    const auto v = Numbers(line, 3);
    if (!v || !IsInside((*v)[0], (*v)[1]) || ((*v)[2] != OwnStone && (*v)[2] != OpponentStone)) {
        return One("ERROR board lines are x,y,c with c 1 (own) or 2 (opponent)");
    }
    const auto [x, y, c] = std::tuple{(*v)[0], (*v)[1], (*v)[2]};
    if (Pending[y][x] != 0) {
        return One("ERROR that square is taken");
    }
    Pending[y][x] = static_cast<std::uint8_t>(c);
    return {};
}

std::string BrainSession::Move() {
    int x = 0;
    int y = 0;
    if (!ChooseComputerSquare(Board, OwnStone, WinLength, x, y)) {
        return "ERROR the board is full";
    }
    Board[y][x] = OwnStone;
    return std::to_string(x) + "," + std::to_string(y);
}
