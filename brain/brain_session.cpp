#include "brain_session.h"

#include "board.h"
#include "evaluation.h"
#include "line_board.h"
#include "renju_rule.h"
#include "split_mix.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <utility>

namespace {

using Lines = std::vector<std::string>;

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

// The first word of a line and the rest after its blanks.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view line) {
    const std::size_t space = line.find_first_of(" \t");
    if (space == std::string_view::npos) {
        return {line, {}};
    }
    return {line.substr(0, space), Trim(line.substr(space))};
}

// A whole decimal number, nothing before or after it but blanks; one beyond the 64-bit
// range reads as the end of the range it lies beyond.
std::optional<std::int64_t> Number(std::string_view s) {
    s = Trim(s);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (end != s.data() + s.size() || s.empty()) {
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range) {
        return s.front() == '-' ? std::numeric_limits<std::int64_t>::min()
                                : std::numeric_limits<std::int64_t>::max();
    }
    if (error != std::errc{}) {
        return std::nullopt;
    }
    return value;
}

// Comma-separated whole numbers, exactly `count` of them.
std::optional<std::vector<std::int64_t>> Numbers(std::string_view s, std::size_t count) {
    std::vector<std::int64_t> values;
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

bool InRange(std::int64_t v, int low, int high) {
    return v >= low && v <= high;
}

Lines One(std::string line) {
    return {std::move(line)};
}

// Commands with a block of lines up to DONE that the brain does not play (the opening
// rules' boards, for one) are named like BOARD.
bool IsBlockCommand(std::string_view word) {
    return word.size() > 5 && word.ends_with("BOARD");
}

bool IsCommand(std::string_view word) {
    static constexpr std::string_view Known[] = {"START", "RECTSTART", "RESTART",  "INFO",  "BEGIN",
                                                 "TURN",  "BOARD",     "TAKEBACK", "ABOUT", "END"};
    return std::find(std::begin(Known), std::end(Known), word) != std::end(Known) ||
           IsBlockCommand(word);
}

std::string SizeError() {
    return "ERROR the board size must be " + std::to_string(search::MinBoardSize) + " to " +
           std::to_string(search::MaxBoardSize);
}

// The answer when the chosen search has none in time: a search of strength 2 bounded by
// nodes alone, with a small table, that still takes a win, blocks a four and looks a move
// ahead, in a fraction of a millisecond.
search::Move QuickAnswer(const search::Position& position, std::uint64_t seed) {
    constexpr search::Limits Quick{std::chrono::milliseconds(0), 2000, std::size_t{64} << 10};
    return search::ChooseMove(position, 2, Quick, {}, seed).move;
}

// A well-mixed sequence of seeds from one.
std::uint64_t NextSeed(std::uint64_t& state) {
    return search::SplitMix64(state);
}

} // namespace

std::optional<int> brain::LateSquare(const search::Position& position,
                                     const std::vector<bool>& allowed) {
    search::LineBoard board;
    if (!board.Setup(position)) {
        return std::nullopt;
    }
    const Side mover = SideOf(position.sideToMove);
    for (const Side side : {mover, Opponent(mover)}) {
        int squares[8];
        // Under renju the first player's six is no win, for it or against it.
        const int found = search::Wins(board, side, squares, 8);
        for (int i = 0; i < found; ++i) {
            if (allowed[static_cast<std::size_t>(squares[i])]) {
                return squares[i];
            }
        }
    }
    // A win in two (two winning squares at once, judged under the rule), and the square
    // that stops the opponent's.
    for (const Side side : {mover, Opponent(mover)}) {
        if (const int sq = search::WinningMove(board, side, &allowed); sq >= 0) {
            return sq;
        }
    }
    const int size = position.size;
    const auto distance = [size](int i) { return CentreDistance(i % size, i / size, size); };
    std::optional<int> best;
    for (int i = 0; i < board.SquareCount(); ++i) {
        if (!board.IsEmpty(i) || !allowed[static_cast<std::size_t>(i)]) {
            continue;
        }
        if (!best || board.Near(i) > board.Near(*best) ||
            (board.Near(i) == board.Near(*best) && distance(i) < distance(*best))) {
            best = i;
        }
    }
    return best;
}

std::uint64_t RandomSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

BrainSession::BrainSession(Strength level, std::uint64_t seed, Chooser choose)
    : Choose(std::move(choose)), Level(level), SeedState(seed) {
    NewBoard(Size);
}

BrainSession::~BrainSession() {
    for (LateSearch& late : Late) {
        late.worker.join();
    }
}

bool BrainSession::SettleLateSearches(Clock::time_point until) {
    std::erase_if(Late, [until](LateSearch& late) {
        if (late.answer.wait_until(until) != std::future_status::ready) {
            return false;
        }
        late.worker.join();
        return true;
    });
    return Late.empty();
}

void BrainSession::NewBoard(int size) {
    Size = size;
    Cells.assign(static_cast<std::size_t>(size * size), search::Empty);
    NewTable();
}

void BrainSession::NewTable() {
    Table = std::make_shared<search::KeptTable>();
    TableSize.reset();
}

std::vector<std::string> BrainSession::Handle(std::string_view line, Clock::time_point received) {
    line = Trim(line);
    if (Reading != Block::None) {
        return BlockLine(line, received);
    }
    if (line.empty()) {
        return {};
    }
    const auto [command, rest] = SplitWord(line);
    return Command(Upper(command), rest, received);
}

std::vector<std::string> BrainSession::Command(std::string_view command, std::string_view rest,
                                               Clock::time_point received) {
    const auto square = [&]() -> std::optional<std::size_t> {
        const auto v = Numbers(rest, 2);
        if (!v || !InRange((*v)[0], 0, Size - 1) || !InRange((*v)[1], 0, Size - 1)) {
            return std::nullopt;
        }
        return static_cast<std::size_t>((*v)[1] * Size + (*v)[0]);
    };
    if (command == "START") {
        const auto size = Number(rest);
        if (!size) {
            return One("ERROR START needs the board size");
        }
        if (!InRange(*size, search::MinBoardSize, search::MaxBoardSize)) {
            return One(SizeError());
        }
        NewBoard(static_cast<int>(*size));
        return One("OK");
    }
    if (command == "RECTSTART") {
        const auto v = Numbers(rest, 2);
        if (!v) {
            return One("ERROR RECTSTART needs the width and the height, w,h");
        }
        if ((*v)[0] != (*v)[1]) {
            return One("ERROR only square boards are supported");
        }
        if (!InRange((*v)[0], search::MinBoardSize, search::MaxBoardSize)) {
            return One(SizeError());
        }
        NewBoard(static_cast<int>((*v)[0]));
        return One("OK");
    }
    if (command == "RESTART") {
        NewBoard(Size);
        return One("OK");
    }
    if (command == "INFO") {
        const auto [key, value] = SplitWord(rest);
        Info(Upper(key), value);
        return {};
    }
    if (command == "BEGIN") {
        return Move(received);
    }
    if (command == "TURN") {
        const auto at = square();
        if (!at) {
            return One("ERROR TURN needs a square x,y on the board");
        }
        if (Cells[*at] != search::Empty) {
            return One("ERROR that square is taken");
        }
        Cells[*at] = Noughts;
        return Move(received);
    }
    if (command == "BOARD") {
        Pending.assign(Cells.size(), search::Empty);
        Reading = Block::Board;
        return {};
    }
    if (command == "TAKEBACK") {
        const auto at = square();
        if (!at) {
            return One("ERROR TAKEBACK needs a square x,y on the board");
        }
        if (Cells[*at] != Crosses && Cells[*at] != Noughts) {
            return One("ERROR that square holds no stone");
        }
        Cells[*at] = search::Empty;
        return One("OK");
    }
    if (command == "ABOUT") {
        return One(R"(name="Stavorin", version="1.0", author="Stavorin developers", country="RU")");
    }
    if (command == "END") {
        Ended = true;
        return {};
    }
    if (IsBlockCommand(command)) {
        Reading = Block::Unsupported;
        BlockName = command;
        return {};
    }
    return One("UNKNOWN command " + std::string(command));
}

void BrainSession::Info(std::string_view key, std::string_view value) {
    // Managers send many keys; those that change nothing here are accepted and ignored,
    // and so are values out of range.
    const auto n = Number(value);
    if (!n) {
        return;
    }
    if (key == "WINLENGTH") {
        if (InRange(*n, MinWinLength, MaxWinLength)) {
            WinLength = static_cast<int>(*n);
        }
    } else if (key == "LEVEL") {
        if (const auto level = Strength::FromNumber(*n)) {
            Level = *level;
        }
    } else if (key == "RULE") {
        // Rule 1 asks for exactly five, and the rule's bit 4 for renju; 0, 1 and 4 are
        // played. Under any rule with renju's bit the first player's forbidden moves are
        // avoided all the same.
        const std::string rule = "MESSAGE rule " + std::to_string(*n);
        const std::string avoiding = "and as the first player avoiding ";
        Renju = *n > 0 && (*n & 4) != 0;
        Rule = *n == 1 ? search::Rule::ExactLength : search::Rule::LengthOrMore;
        if (*n == 0 || *n == 1) {
            Note.clear();
        } else if (*n == 4) {
            Note = rule + ", renju: playing five or more, " + avoiding + "its forbidden moves";
        } else {
            Note = rule + " is not supported; playing five or more" +
                   (Renju ? ", " + avoiding + "renju's forbidden moves" : "");
        }
    } else if (key == "TIMEOUT_TURN") {
        Limits.turn = brain::ClampedTime(*n);
    } else if (key == "TIMEOUT_MATCH") {
        Limits.match = brain::ClampedTime(*n);
    } else if (key == "TIME_LEFT") {
        Limits.left = brain::ClampedTime(*n);
    } else if (key == "MAX_MEMORY") {
        Limits.memory = std::clamp<std::int64_t>(*n, 0, brain::LargestMemory);
        TableSize.reset(); // the next move sizes the table again (and so clears it)
    }
}

std::vector<std::string> BrainSession::BlockLine(std::string_view line,
                                                 Clock::time_point received) {
    const auto [first, rest] = SplitWord(line);
    const std::string word = Upper(first);
    const bool done = word == "DONE" && rest.empty();
    if (done || IsCommand(word)) {
        // A command line ends the block as DONE would, and is then carried out. A board
        // cut short this way is dropped; an unsupported block is answered all the same.
        const Block block = std::exchange(Reading, Block::None);
        if (block == Block::Board && done) {
            Cells = Pending;
            NewTable();
            return Move(received);
        }
        Lines out;
        if (block == Block::Unsupported) {
            out.push_back("ERROR " + BlockName + " is unsupported");
        }
        if (!done) {
            for (std::string& reply : Command(word, rest, received)) {
                out.push_back(std::move(reply));
            }
        }
        return out;
    }
    if (line.empty() || Reading == Block::Unsupported) {
        return {};
    }
    const auto v = Numbers(line, 3);
    if (!v || !InRange((*v)[0], 0, Size - 1) || !InRange((*v)[1], 0, Size - 1) ||
        !InRange((*v)[2], 1, 3)) {
        return One("ERROR board lines are x,y,c with c 1 (own), 2 (opponent) or 3 (neither)");
    }
    const auto at = static_cast<std::size_t>((*v)[1] * Size + (*v)[0]);
    if (Pending[at] != search::Empty) {
        return One("ERROR that square is taken");
    }
    // Field 3 marks a square of a continuous game's finished line: no side may use it.
    Pending[at] = (*v)[2] == 1   ? std::uint8_t{Crosses}
                  : (*v)[2] == 2 ? std::uint8_t{Noughts}
                                 : std::uint8_t{search::Blocked};
    return {};
}

int BrainSession::RenjuSide() const {
    // Renju's forbidden moves are those of a game of five. The first player is the one who
    // played the first stone: to move with as many stones as the opponent (after BEGIN,
    // say) or more, not one fewer (after the opponent's first TURN).
    if (!Renju || WinLength != 5) {
        return 0;
    }
    return std::count(Cells.begin(), Cells.end(), Crosses) <
                   std::count(Cells.begin(), Cells.end(), Noughts)
               ? Noughts
               : Crosses;
}

std::vector<int> BrainSession::Forbidden() const {
    if (RenjuSide() != Crosses) {
        return {};
    }
    return search::RenjuForbiddenSquares(Cells, Size, Crosses);
}

std::vector<std::string> BrainSession::Move(Clock::time_point received) {
    const int empty = static_cast<int>(std::count(Cells.begin(), Cells.end(), search::Empty));
    if (empty == 0) {
        return One("ERROR the board is full");
    }
    search::Position position;
    position.size = Size;
    position.winLength = WinLength;
    position.rule = Rule;
    position.sideToMove = Crosses;
    position.cells = Cells;
    position.forbidden = Forbidden();
    position.renjuSide = RenjuSide();
    std::vector<bool> banned(Cells.size(), false);
    for (const int square : position.forbidden) {
        banned[static_cast<std::size_t>(square)] = true;
    }

    search::Limits limits = search::LimitsForLevel(Level);
    const auto budget = brain::BudgetForMove(Limits, empty);
    if (budget) {
        const auto spent = std::chrono::duration_cast<brain::Milliseconds>(Clock::now() - received);
        const brain::Milliseconds left = std::max(budget->search - spent, brain::Milliseconds(1));
        // The strongest strength takes all the manager allows; the others keep their own
        // budget as a ceiling, since a longer look would make them another strength.
        const bool capped = limits.time.count() > 0 && !search::TakesWholeTurn(Level);
        limits.time = capped ? std::min(limits.time, left) : left;
    }
    if (!TableSize) {
        // Measured once, before the table takes its memory: later moves would count it in
        // the process's footprint and shrink it.
        TableSize = brain::TableBytes(Limits, brain::ResidentBytes());
    }
    if (const std::size_t bytes = *TableSize; bytes > 0) {
        limits.memoryBytes = limits.memoryBytes > 0 ? std::min(limits.memoryBytes, bytes) : bytes;
    }

    const auto playable = [&](int i, bool avoid) {
        return Cells[static_cast<std::size_t>(i)] == search::Empty &&
               !(avoid && banned[static_cast<std::size_t>(i)]);
    };
    const auto answerable = [&](const search::Move& m) {
        return m.x >= 0 && m.x < Size && m.y >= 0 && m.y < Size && playable(m.y * Size + m.x, true);
    };
    search::Move move = Think(position, limits, received, budget);
    if (move.x >= 0 && !answerable(move)) {
        move = QuickAnswer(position, NextSeed(SeedState)); // the search's square is not free
    }
    if (!answerable(move)) {
        // No answer within the manager's limit, or none that can be played: a square found
        // without a search keeps the game going, a forbidden one only when nothing else is
        // left.
        std::optional<int> late;
        for (const bool avoid : {true, false}) {
            std::vector<bool> allowed(Cells.size(), false);
            for (std::size_t i = 0; i < Cells.size(); ++i) {
                allowed[i] = playable(static_cast<int>(i), avoid);
            }
            if ((late = brain::LateSquare(position, allowed))) {
                break;
            }
        }
        const int best = late.value_or(0);
        move = search::Move{best % Size, best / Size};
    }
    Cells[static_cast<std::size_t>(move.y * Size + move.x)] = Crosses;
    Lines out;
    if (!Note.empty()) {
        out.push_back(std::exchange(Note, {}));
    }
    out.push_back(std::to_string(move.x) + "," + std::to_string(move.y));
    return out;
}

search::Move BrainSession::Think(const search::Position& position, search::Limits limits,
                                 Clock::time_point received,
                                 const std::optional<brain::AnswerBudget>& budget) {
    // The search runs on a worker so that this thread can stop it at the deadline. Should
    // it miss the deadline, the quick answer is found on a second worker while the stopped
    // search has its grace, and is the answer if the search still has none. A worker not
    // done with is kept, and joined once it has ended. Each owns everything it uses.
    SettleLateSearches(Clock::now());
    const std::uint64_t seed = NextSeed(SeedState);
    const auto quickly = [position, seed] {
        search::Outcome out;
        out.move = QuickAnswer(position, ~seed);
        return out;
    };
    std::stop_source stop;
    std::optional<LateSearch> search =
        Launch([choose = Choose, position, level = Level, limits, token = stop.get_token(), seed,
                table = Table]() mutable {
            // A search given up on may hold the table still: this one then searches with a
            // fresh table of its own.
            const search::KeptTable::Lease lease = table->TryBorrow();
            limits.table = lease.Table();
            return choose(position, level, limits, token, seed);
        });
    if (!search) {
        return quickly().move;
    }
    std::optional<LateSearch> quick;
    if (budget) {
        const Clock::time_point stopAt = received + budget->search;
        if (search->answer.wait_until(stopAt) != std::future_status::ready) {
            stop.request_stop();
            quick = Launch(quickly);
            if (search->answer.wait_until(stopAt + budget->grace) != std::future_status::ready) {
                Late.push_back(std::move(*search));
                if (!quick) {
                    return quickly().move;
                }
                // The quick answer as long as the manager's limit allows, then none.
                if (budget->latest.count() > 0 &&
                    quick->answer.wait_until(received + budget->latest) !=
                        std::future_status::ready) {
                    Late.push_back(std::move(*quick));
                    return {};
                }
                return Take(*quick);
            }
        }
    }
    const search::Move move = Take(*search);
    if (move.x < 0) {
        return quick ? Take(*quick) : quickly().move; // the search failed
    }
    if (quick) {
        Late.push_back(std::move(*quick));
    }
    return move;
}

std::optional<BrainSession::LateSearch> BrainSession::Launch(std::function<search::Outcome()> run) {
    auto result = std::make_shared<std::promise<search::Outcome>>();
    LateSearch started;
    started.answer = result->get_future();
    try {
        started.worker = std::thread([run = std::move(run), result] {
            try {
                result->set_value(run());
            } catch (...) {
                result->set_exception(std::current_exception());
            }
        });
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    return started;
}

search::Move BrainSession::Take(LateSearch& running) {
    running.worker.join();
    try {
        return running.answer.get().move;
    } catch (const std::exception&) {
        return {};
    }
}
