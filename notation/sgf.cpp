// SGF for five in a row (GM[4]), as tournament managers write it:
//
//   (;FF[4]GM[4]SZ[15]RU[0]PB[one]PW[other]RE[B+1]
//   ;B[hh]C[opening move];W[hi]C[152ms];B[ii]C[98ms])
//
// B moves first; a square is two letters from "a", the column and then the row counted from
// the top; C[...ms] is the time the move took. RU is the rule as the tournament protocol
// numbers it (0 five or more, 1 exactly five, 4 renju, 8 caro). Of ours: WL[n] a winning
// length other than five, HT[1] a move played as a hint, and PB/PW naming the sides. A
// manager's match file holds its games' trees one after another, each on lines of its own.
#include "formats.h"
#include "move_collector.h"

#include "board.h"

#include <vector>

namespace notation {

namespace {

constexpr const char* CrossesName = "Крестики";
constexpr const char* NoughtsName = "Нолики";
// Variations nested deeper than this are refused rather than followed.
constexpr int MaxDepth = 100;

struct Property {
    std::string Id;
    std::vector<std::string> Values;
    int Line = 1;
};
using Node = std::vector<Property>;

// Reads the main line of each game tree in turn: its nodes in order, the first variation
// wherever the tree branches.
class Parser {
public:
    explicit Parser(std::string_view text) : Text(text) {}

    // The first game tree, which the text must begin with.
    std::string ReadMainLine(std::vector<Node>& nodes) {
        SkipSpace();
        if (At >= Text.size() || Text[At] != '(') {
            return "Запись SGF должна начинаться с «(;».";
        }
        return Tree(nodes, 0);
    }

    // Whether anything but space is left after the trees read so far.
    bool More() {
        SkipSpace();
        return At < Text.size();
    }

    // The next game tree, after the last one read.
    std::string ReadNextTree(std::vector<Node>& nodes) {
        if (Text[At] != '(') {
            return Where() + "неожиданный знак «" + Printable(Text[At]) + "» между партиями.";
        }
        return Tree(nodes, 0);
    }

    // After a break in a tree, where that tree ends is unknown: moves on to the next line
    // that begins with "(", or to the end.
    void SkipToNextLineTree() {
        bool lineStart = false;
        for (; At < Text.size(); ++At) {
            const char c = Text[At];
            if (c == '(' && lineStart) {
                return;
            }
            if (c == '\n') {
                ++Line;
                lineStart = true;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                lineStart = false;
            }
        }
    }

private:
    std::string Where() const { return "Запись SGF, строка " + std::to_string(Line) + ": "; }

    void SkipSpace() {
        while (At < Text.size() &&
               (Text[At] == ' ' || Text[At] == '\t' || Text[At] == '\r' || Text[At] == '\n')) {
            Line += Text[At] == '\n' ? 1 : 0;
            ++At;
        }
    }

    std::string Truncated() const {
        return "Запись SGF оборвана: партия не закрыта скобкой «)» (строка " +
               std::to_string(Line) + ").";
    }

    // At an opening "(": the tree, whose main line is added to the nodes.
    std::string Tree(std::vector<Node>& nodes, int depth) {
        if (depth >= MaxDepth) {
            return Where() + "варианты вложены слишком глубоко.";
        }
        ++At; // "("
        bool branched = false;
        for (;;) {
            SkipSpace();
            if (At >= Text.size()) {
                return Truncated();
            }
            const char c = Text[At];
            if (c == ')') {
                ++At;
                return {};
            }
            if (c == '(') {
                std::string error;
                if (branched) {
                    std::vector<Node> ignored;
                    error = Tree(ignored, depth + 1);
                } else {
                    branched = true;
                    error = Tree(nodes, depth + 1);
                }
                if (!error.empty()) {
                    return error;
                }
            } else if (c == ';' && !branched) {
                ++At;
                nodes.emplace_back();
                if (std::string error = NodeProperties(nodes.back()); !error.empty()) {
                    return error;
                }
            } else if (c == ';') {
                return Where() + "ход после вариантов партии.";
            } else {
                return Where() + "неожиданный знак «" + Printable(c) + "».";
            }
        }
    }

    std::string NodeProperties(Node& node) {
        for (;;) {
            SkipSpace();
            if (At >= Text.size()) {
                return Truncated();
            }
            if (!IsLetter(Text[At])) {
                return {};
            }
            Property p;
            p.Line = Line;
            while (At < Text.size() && IsLetter(Text[At])) {
                // Old files spell identifiers with lower-case letters too; they do not count.
                if (Text[At] >= 'A' && Text[At] <= 'Z') {
                    p.Id += Text[At];
                }
                ++At;
            }
            SkipSpace();
            if (At >= Text.size()) {
                return Truncated();
            }
            if (Text[At] != '[' || p.Id.empty()) {
                return Where() + "у свойства нет значения в скобках «[ ]».";
            }
            while (At < Text.size() && Text[At] == '[') {
                std::string value;
                if (std::string error = Value(value); !error.empty()) {
                    return error;
                }
                p.Values.push_back(std::move(value));
                SkipSpace();
            }
            node.push_back(std::move(p));
        }
    }

    std::string Value(std::string& value) {
        const int start = Line;
        ++At; // "["
        while (At < Text.size() && Text[At] != ']') {
            if (Text[At] == '\\' && At + 1 < Text.size()) {
                ++At;
            }
            Line += Text[At] == '\n' ? 1 : 0;
            value += Text[At];
            ++At;
        }
        if (At >= Text.size()) {
            return "Запись SGF оборвана: значение свойства на строке " + std::to_string(start) +
                   " не закрыто скобкой «]».";
        }
        ++At; // "]"
        return {};
    }

    static bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
    static std::string Printable(char c) {
        return c > ' ' && c < 0x7F ? std::string(1, c) : std::string("?");
    }

    std::string_view Text;
    std::size_t At = 0;
    int Line = 1;
};

const Property* Find(const Node& node, std::string_view id) {
    for (const Property& p : node) {
        if (p.Id == id) {
            return &p;
        }
    }
    return nullptr;
}

std::string First(const Property* p) {
    return p != nullptr && !p->Values.empty() ? p->Values.front() : std::string();
}

// A square's letters, for the messages: only letters and digits, shortened.
std::string Shown(const std::string& value) {
    std::string s;
    for (const char c : value.substr(0, 6)) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        s += plain ? c : '?';
    }
    return s;
}

// The time a move took from its comment: "152ms" (anything else, such as "opening move",
// took none).
std::int64_t CommentMilliseconds(const std::string& comment) {
    std::size_t digits = 0;
    while (digits < comment.size() && comment[digits] >= '0' && comment[digits] <= '9') {
        ++digits;
    }
    std::int64_t ms = 0;
    if (digits == 0 || comment.compare(digits, 2, "ms") != 0 ||
        !ParseNumber(std::string_view(comment).substr(0, digits), std::int64_t{1} << 40, ms)) {
        return 0;
    }
    return ms;
}

struct Header {
    int Size = 15;
    int WinLength = 5;
    bool Exact = false;
    bool NoughtsAreBlack = false;
    Outcome Result = Outcome::Unstated;
};

// The result as RE gives it: "B+..." or "W+..." (by how much, by resignation, on time) a win
// of that colour, "B" or "W" alone too; "0" or "Draw" a draw; anything else ("?", "Void")
// says nothing.
Outcome ResultOf(const std::string& re, bool noughtsAreBlack) {
    const auto won = [noughtsAreBlack](bool black) {
        return black != noughtsAreBlack ? Outcome::CrossesWon : Outcome::NoughtsWon;
    };
    if (!re.empty() && (re[0] == 'B' || re[0] == 'W') && (re.size() == 1 || re[1] == '+')) {
        return won(re[0] == 'B');
    }
    const std::string lower = AsciiLower(re);
    return lower == "0" || lower == "draw" ? Outcome::Drawn : Outcome::Unstated;
}

std::string ReadHeader(const Node& root, Header& h) {
    const std::string gm = First(Find(root, "GM"));
    if (gm.empty()) {
        return "В записи SGF нет свойства GM[4]: это не запись игры пять в ряд.";
    }
    if (gm != "4") {
        return "Запись SGF другой игры (GM[" + Shown(gm) + "]), а не пяти в ряд (GM[4]).";
    }
    if (const Property* sz = Find(root, "SZ")) {
        std::string v = First(sz);
        if (const std::size_t colon = v.find(':'); colon != std::string::npos) {
            if (v.substr(0, colon) != v.substr(colon + 1)) {
                return "Доска в записи SGF не квадратная (SZ[" + Shown(v) + "]).";
            }
            v.resize(colon);
        }
        std::int64_t n = 0;
        if (!ParseNumber(v, 1000, n) || n < MinRecordSize || n > MaxRecordSize) {
            return "Размер доски в записи SGF (SZ[" + Shown(v) + "]) вне пределов от 5 до 22.";
        }
        h.Size = static_cast<int>(n);
    }
    if (const Property* ru = Find(root, "RU")) {
        std::int64_t rule = 0;
        if (!ParseNumber(First(ru), 1000, rule)) {
            return "Непонятное правило в записи SGF (RU[" + Shown(First(ru)) + "]).";
        }
        if ((rule & ~std::int64_t{3}) != 0) {
            return "Партия сыграна по правилу, которого игра не знает (RU[" + std::to_string(rule) +
                   "]: рэндзю или каро).";
        }
        h.Exact = (rule & 1) != 0;
    }
    if (const Property* wl = Find(root, "WL")) {
        std::int64_t n = 0;
        if (!ParseNumber(First(wl), 1000, n) || n < MinWinLength || n > h.Size) {
            return "Длина ряда в записи SGF (WL[" + Shown(First(wl)) + "]) вне пределов от 5 до " +
                   std::to_string(h.Size) + ".";
        }
        h.WinLength = static_cast<int>(n);
    }
    h.NoughtsAreBlack = First(Find(root, "PB")) == NoughtsName;
    h.Result = ResultOf(First(Find(root, "RE")), h.NoughtsAreBlack);
    return {};
}

// A square's two letters, or a skipped move: an empty value, or "tt" on a board of 19 or
// less (the old way of writing a pass).
bool ReadSquare(const std::string& v, int size, int& x, int& y) {
    if (v.empty() || (v == "tt" && size <= 19)) {
        x = y = -1;
        return true;
    }
    if (v.size() != 2 || v[0] < 'a' || v[0] > 'z' || v[1] < 'a' || v[1] > 'z') {
        return false;
    }
    x = v[0] - 'a';
    y = v[1] - 'a';
    return true;
}

char Letter(int c) {
    return static_cast<char>('a' + c);
}

std::string SquareValue(int x, int y) {
    return x < 0 ? std::string() : std::string{Letter(x), Letter(y)};
}

// The game of one tree's main line.
ReadResult GameOf(const std::vector<Node>& nodes) {
    if (nodes.empty()) {
        return Refused("В записи SGF нет ни одного узла «;».");
    }
    Header h;
    if (std::string error = ReadHeader(nodes.front(), h); !error.empty()) {
        return Refused(std::move(error));
    }
    const int black = h.NoughtsAreBlack ? Noughts : Crosses;
    MoveCollector game(h.Size);
    int moveNumber = 0;
    for (const Node& node : nodes) {
        for (const Property& p : node) {
            const bool setup = p.Id == "AB" || p.Id == "AW";
            const bool move = p.Id == "B" || p.Id == "W";
            if (!setup && !move) {
                continue;
            }
            const int side = (p.Id == "B" || p.Id == "AB") ? black : Opponent(black);
            const std::string where = "Запись SGF, строка " + std::to_string(p.Line) + ", ";
            if (setup && game.HasMoves()) {
                return Refused(where + "начальная расстановка (" + p.Id + ") после ходов.");
            }
            if (move && p.Values.size() != 1) {
                return Refused(where + "ход " + std::to_string(moveNumber + 1) +
                               ": у хода должно быть одно поле.");
            }
            for (const std::string& v : p.Values) {
                int x = 0;
                int y = 0;
                const std::string what = move ? "ход " + std::to_string(moveNumber + 1) + " (" +
                                                    p.Id + "[" + Shown(v) + "])"
                                              : "расстановка " + p.Id + "[" + Shown(v) + "]";
                if (!ReadSquare(v, h.Size, x, y) || (setup && x < 0)) {
                    return Refused(where + what + ": непонятное поле.");
                }
                std::string error;
                if (setup) {
                    error = game.AddSetup(x, y, side);
                } else {
                    const std::int64_t ms = CommentMilliseconds(First(Find(node, "C")));
                    error = x < 0 ? game.AddSkip(side, ms) : game.AddMove(x, y, side, ms);
                    if (error.empty() && First(Find(node, "HT")) == "1") {
                        game.Result().Moves.back().Hint = true;
                    }
                    ++moveNumber;
                }
                if (!error.empty()) {
                    return Refused(where + what + ": " + error + ".");
                }
            }
        }
    }
    if (!game.HasMoves()) {
        const std::string pl = First(Find(nodes.front(), "PL"));
        game.SetFirstSide(pl == "W" ? Opponent(black) : black);
    }
    ReadResult r;
    r.Ok = true;
    r.Game = std::move(game.Result());
    r.Game.WinLength = h.WinLength;
    r.Game.ExactLength = h.Exact;
    r.Result = h.Result;
    return r;
}

} // namespace

ReadResult ReadSgf(std::string_view text) {
    std::vector<Node> nodes;
    if (std::string error = Parser(text).ReadMainLine(nodes); !error.empty()) {
        return Refused(std::move(error));
    }
    return GameOf(nodes);
}

std::vector<ReadResult> ReadSgfCollection(std::string_view text) {
    std::vector<ReadResult> games;
    Parser parser(text);
    while (parser.More()) {
        std::vector<Node> nodes;
        if (std::string error = parser.ReadNextTree(nodes); !error.empty()) {
            games.push_back(Refused(std::move(error)));
            parser.SkipToNextLineTree();
        } else {
            games.push_back(GameOf(nodes));
        }
    }
    return games;
}

std::string WriteSgf(const GameMoves& game) {
    // Black is the side that moves first, as other programs expect.
    const int black = game.FirstSide;
    const auto color = [black](int side) { return side == black ? "B" : "W"; };
    std::string s = "(;FF[4]GM[4]CA[UTF-8]AP[Ставорин:1.0]SZ[" + std::to_string(game.Size) +
                    "]RU[" + (game.ExactLength ? "1" : "0") + "]";
    if (game.WinLength != 5) {
        s += "WL[" + std::to_string(game.WinLength) + "]";
    }
    s += std::string("PB[") + (black == Crosses ? CrossesName : NoughtsName) + "]PW[" +
         (black == Crosses ? NoughtsName : CrossesName) + "]";
    if (!game.Setup.empty()) {
        for (const int side : {black, static_cast<int>(Opponent(black))}) {
            std::string stones;
            for (const SetupStone& stone : game.Setup) {
                if (stone.Side == side) {
                    // Appended piece by piece: GCC 12's -O3 misjudges "[" + value as an
                    // overlapping copy (-Wrestrict).
                    stones += '[';
                    stones += SquareValue(stone.X, stone.Y);
                    stones += ']';
                }
            }
            if (!stones.empty()) {
                s += std::string("A") + color(side) + stones;
            }
        }
        s += "PL[B]";
    }
    std::int32_t clock = game.StartClock;
    for (std::size_t i = 0; i < game.Moves.size(); ++i) {
        const GameMove& m = game.Moves[i];
        s += i % 8 == 0 ? "\n;" : ";";
        const std::int64_t ms = std::max<std::int64_t>(0, std::int64_t{m.Clock} - clock) * 100;
        clock = m.Clock;
        s += std::string(color(m.Side)) + "[" + SquareValue(m.X, m.Y) + "]C[" + std::to_string(ms) +
             "ms]";
        if (m.Hint) {
            s += "HT[1]";
        }
    }
    s += ")\n";
    return s;
}

} // namespace notation
