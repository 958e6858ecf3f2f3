// The strength gate: plays two engines that speak the tournament protocol (two builds or
// two settings of pbrain-stavorin) against each other on the 16 x 16 board, five or more,
// over an openings file, each opening once with each colour, several games at a time, and
// stops when the sequential probability ratio test decides or at the most games allowed.
// It judges the games itself: an illegal move, an error or no answer in time loses.
//
//   strength_gate [options] "ENGINE A [ARGS]" "ENGINE B [ARGS]"
//     --openings FILE  the openings (benchmarks/openings.txt by default)
//     --games N        at most N games (1000)       --jobs N     games at a time (4)
//     --turn MS        the time of a move (200)
//     --elo0 E --elo1 E --alpha A --beta B   the test (0, 5, 0.05, 0.05)
//   strength_gate --make-openings N   writes N balanced openings (see MakeOpenings)
//
// It prints a line every few games and, last, A's wins, losses and draws against B, its
// elo with the 95% range, the ratio and the verdict.
#include "player.h"
#include "split_mix.h"
#include "sprt.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int Size = 16;
constexpr int Length = 5;

using Opening = std::vector<int>; // squares y * Size + x, crosses first

// A running engine: its standard input and output through pipes.
class Engine {
public:
    explicit Engine(const std::string& command) {
        int in[2];
        int out[2];
        if (pipe(in) != 0 || pipe(out) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[0]);
            close(in[1]);
            close(out[0]);
            close(out[1]);
            execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    ~Engine() {
        Send("END");
        if (to_ >= 0) {
            close(to_);
        }
        if (pid_ > 0) {
            // A moment to end by itself, then the engine is ended.
            for (int i = 0; i < 50 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) {
                usleep(10000);
            }
            if (waitpid(pid_, nullptr, WNOHANG) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
        }
        if (from_ >= 0) {
            close(from_);
        }
    }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    bool Send(const std::string& line) {
        const std::string text = line + "\n";
        return to_ >= 0 &&
               write(to_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    // The next line that is not a message or a debugging line, within the time given.
    std::optional<std::string> Answer(std::chrono::milliseconds within) {
        const auto deadline = std::chrono::steady_clock::now() + within;
        for (;;) {
            const std::size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                if (!line.empty() && line.back() == '\r') {
                    line.pop_back();
                }
                if (line.starts_with("MESSAGE") || line.starts_with("DEBUG") || line.empty()) {
                    continue;
                }
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{from_, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                return std::nullopt;
            }
            char chunk[4096];
            const ssize_t n = read(from_, chunk, sizeof chunk);
            if (n <= 0) {
                return std::nullopt;
            }
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

private:
    pid_t pid_ = -1;
    int to_ = -1;
    int from_ = -1;
    std::string buffer_;
};

// The square of an answer "x,y", or -1.
int ParseMove(const std::string& line) {
    int x = -1;
    int y = -1;
    char rest = 0;
    if (std::sscanf(line.c_str(), "%d,%d%c", &x, &y, &rest) != 2 || x < 0 || y < 0 || x >= Size ||
        y >= Size) {
        return -1;
    }
    return y * Size + x;
}

bool MakesLine(const std::vector<int>& cells, int sq) {
    const int side = cells[static_cast<std::size_t>(sq)];
    for (const auto& d : LineStep) {
        int run = 1;
        for (const int dir : {-1, 1}) {
            for (int x = sq % Size + dir * d[0], y = sq / Size + dir * d[1];
                 IsInside(x, y, Size) &&
                 cells[static_cast<std::size_t>(SquareIndex(x, y, Size))] == side;
                 x += dir * d[0], y += dir * d[1]) {
                ++run;
            }
        }
        if (IsWinningRun(run, Length, false)) {
            return true;
        }
    }
    return false;
}

struct Settings {
    std::string engines[2];
    std::vector<Opening> openings;
    int maxGames = 1000;
    int jobs = 4;
    int turnMs = 200;
    gate::Sprt sprt;
};

// One game; the result for engine 0: 1 a win, 0 a loss, -1 a draw... as a score 2, 0, 1.
int PlayGame(const Settings& s, const Opening& opening, int crossesEngine, std::string& note) {
    Engine engines[2] = {Engine(s.engines[0]), Engine(s.engines[1])};
    const auto wait = std::chrono::milliseconds(5 * s.turnMs + 2000);
    for (int e = 0; e < 2; ++e) {
        engines[e].Send("START " + std::to_string(Size));
        const auto ok = engines[e].Answer(std::chrono::milliseconds(10000));
        if (!ok || *ok != "OK") {
            note = "engine " + std::string(1, static_cast<char>('A' + e)) + " did not start";
            return e == 0 ? 0 : 2;
        }
        engines[e].Send("INFO rule 0");
        engines[e].Send("INFO timeout_turn " + std::to_string(s.turnMs));
        engines[e].Send("INFO timeout_match 0");
    }
    std::vector<int> cells(Size * Size, 0); // the side (1 crosses, 2 noughts) on each square
    std::vector<int> moves = opening;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        cells[static_cast<std::size_t>(moves[i])] = 1 + static_cast<int>(i % 2);
    }
    bool told[2] = {false, false};
    for (Side side = BothSides[moves.size() % 2];; side = Opponent(side)) {
        if (moves.size() == cells.size()) {
            return 1;
        }
        const int e = side == Crosses ? crossesEngine : 1 - crossesEngine;
        if (!told[e]) {
            engines[e].Send("BOARD");
            for (const int sq : moves) {
                const int own = cells[static_cast<std::size_t>(sq)] == side ? 1 : 2;
                engines[e].Send(std::to_string(sq % Size) + "," + std::to_string(sq / Size) + "," +
                                std::to_string(own));
            }
            engines[e].Send("DONE");
            told[e] = true;
        } else {
            const int last = moves.back();
            engines[e].Send("TURN " + std::to_string(last % Size) + "," +
                            std::to_string(last / Size));
        }
        const auto answer = engines[e].Answer(wait);
        const int sq = answer ? ParseMove(*answer) : -1;
        const char name = static_cast<char>('A' + e);
        if (sq < 0 || cells[static_cast<std::size_t>(sq)] != 0) {
            note =
                std::string(1, name) + (answer ? " played \"" + *answer + "\"" : " did not answer");
            return e == 0 ? 0 : 2;
        }
        cells[static_cast<std::size_t>(sq)] = side;
        moves.push_back(sq);
        if (MakesLine(cells, sq)) {
            return e == 0 ? 2 : 0;
        }
    }
}

std::vector<Opening> ReadOpenings(const std::string& path) {
    std::vector<Opening> openings;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream squares(line);
        std::string square;
        Opening o;
        while (squares >> square) {
            const int sq = ParseMove(square);
            if (sq < 0) {
                return {};
            }
            o.push_back(sq);
        }
        openings.push_back(o);
    }
    return openings;
}

void Report(const Settings& s, const gate::Score& score, const char* head) {
    const gate::EloRange elo = gate::EloOf(score);
    std::printf("%s%d games: %d wins, %d losses, %d draws; elo %+.1f (%+.1f to %+.1f); "
                "LLR %.2f (%.2f, %.2f)\n",
                head, score.Games(), score.wins, score.losses, score.draws, elo.elo, elo.low,
                elo.high, s.sprt.Llr(score), s.sprt.Lower(), s.sprt.Upper());
    std::fflush(stdout);
}

int RunMatch(const Settings& s) {
    std::mutex lock;
    gate::Score score;
    std::atomic<int> next{0};
    std::atomic<bool> decided{false};
    int verdict = 0;
    const int games = s.maxGames;
    std::vector<std::jthread> workers;
    for (int j = 0; j < s.jobs; ++j) {
        workers.emplace_back([&] {
            for (int g; !decided && (g = next++) < games;) {
                const Opening& o = s.openings[static_cast<std::size_t>(g / 2) % s.openings.size()];
                std::string note;
                const int result = PlayGame(s, o, g % 2, note);
                std::lock_guard guard(lock);
                (result == 2 ? score.wins : result == 0 ? score.losses : score.draws) += 1;
                if (!note.empty()) {
                    std::printf("game %d: %s\n", g + 1, note.c_str());
                }
                if (score.Games() % 10 == 0) {
                    Report(s, score, "");
                }
                // The test stops at its first crossing of a bound; the games still being
                // played are counted but do not take the verdict back.
                if (!decided && s.sprt.Verdict(score) != 0) {
                    verdict = s.sprt.Verdict(score);
                    decided = true;
                }
            }
        });
    }
    workers.clear();
    Report(s, score, "A against B: ");
    std::printf("elo0 %g, elo1 %g, alpha %g, beta %g: %s\n", s.sprt.elo0, s.sprt.elo1, s.sprt.alpha,
                s.sprt.beta,
                verdict > 0   ? "H1 accepted (A is stronger by elo1)"
                : verdict < 0 ? "H0 accepted (A is not stronger by elo1)"
                              : "undecided");
    return 0;
}

// Openings of three stones (crosses, noughts, crosses) within the 5 x 5 squares of the
// centre, drawn from a fixed seed, one of each set of the board's eight symmetries, with
// the score of a search of strength 3 for the noughts to move (20,000 nodes, about four
// plies deep) within 150 of even: short, near the centre and balanced.
int MakeOpenings(int count) {
    std::uint64_t state = 20240607;
    std::set<std::vector<int>> seen;
    std::printf("# Openings for the strength gate: three stones, crosses first, as x,y; made by\n"
                "# strength_gate --make-openings %d; the noughts move next.\n",
                count);
    for (int made = 0, tries = 0; made < count && tries < 100000; ++tries) {
        Opening o;
        while (o.size() < 3) {
            const int sq = static_cast<int>((6 + search::SplitMix64(state) % 5) * Size + 6 +
                                            search::SplitMix64(state) % 5);
            if (std::find(o.begin(), o.end(), sq) == o.end()) {
                o.push_back(sq);
            }
        }
        // The least of the eight images names the class.
        std::vector<int> least;
        for (int t = 0; t < 8; ++t) {
            std::vector<int> image;
            for (const int sq : o) {
                int x = sq % Size;
                int y = sq / Size;
                if (t & 1) {
                    x = Size - 1 - x;
                }
                if (t & 2) {
                    y = Size - 1 - y;
                }
                if (t & 4) {
                    std::swap(x, y);
                }
                image.push_back(y * Size + x);
            }
            std::vector<int> key = {std::min(image[0], image[2]), std::max(image[0], image[2]),
                                    image[1]};
            if (least.empty() || key < least) {
                least = key;
            }
        }
        if (!seen.insert(least).second) {
            continue;
        }
        search::Position p;
        p.cells.assign(Size * Size, search::Empty);
        for (std::size_t i = 0; i < o.size(); ++i) {
            p.cells[static_cast<std::size_t>(o[i])] = static_cast<std::uint8_t>(1 + i % 2);
        }
        p.sideToMove = Noughts;
        const int value =
            search::ChooseMove(p, 3, search::Limits{std::chrono::milliseconds(0), 20000, 0}, {}, 1)
                .score;
        if (std::abs(value) > 150) {
            continue;
        }
        std::printf("%d,%d %d,%d %d,%d\n", o[0] % Size, o[0] / Size, o[1] % Size, o[1] / Size,
                    o[2] % Size, o[2] / Size);
        ++made;
    }
    return 0;
}

int Usage() {
    std::fprintf(stderr, "usage: strength_gate [--openings FILE] [--games N] [--jobs N] "
                         "[--turn MS] [--elo0 E] [--elo1 E] [--alpha A] [--beta B] "
                         "\"ENGINE A\" \"ENGINE B\"\n       strength_gate --make-openings N\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    Settings s;
    std::string openings = STAVORIN_OPENINGS;
    int engines = 0;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        const bool value = a + 1 < argc;
        if (arg == "--make-openings" && value) {
            return MakeOpenings(std::atoi(argv[++a]));
        } else if (arg == "--openings" && value) {
            openings = argv[++a];
        } else if (arg == "--games" && value) {
            s.maxGames = std::atoi(argv[++a]);
        } else if (arg == "--jobs" && value) {
            s.jobs = std::max(1, std::atoi(argv[++a]));
        } else if (arg == "--turn" && value) {
            s.turnMs = std::max(1, std::atoi(argv[++a]));
        } else if (arg == "--elo0" && value) {
            s.sprt.elo0 = std::atof(argv[++a]);
        } else if (arg == "--elo1" && value) {
            s.sprt.elo1 = std::atof(argv[++a]);
        } else if (arg == "--alpha" && value) {
            s.sprt.alpha = std::atof(argv[++a]);
        } else if (arg == "--beta" && value) {
            s.sprt.beta = std::atof(argv[++a]);
        } else if (arg.starts_with("--") || engines == 2) {
            return Usage();
        } else {
            s.engines[engines++] = arg;
        }
    }
    s.openings = ReadOpenings(openings);
    if (engines != 2 || s.openings.empty() || s.maxGames < 1) {
        if (engines == 2) {
            std::fprintf(stderr, "strength_gate: no openings read from %s\n", openings.c_str());
        }
        return Usage();
    }
    return RunMatch(s);
}
