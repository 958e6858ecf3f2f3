#include "brain_process.h"
#include "brain_session.h"
#include "computer_player.h"
#include "renju_rule.h"
#include "time_control.h"
#include "transposition_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using Lines = std::vector<std::string>;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Feeds lines to a session and collects every reply.
Lines Talk(BrainSession& brain, const Lines& input) {
    Lines out;
    for (const std::string& line : input) {
        for (std::string& reply : brain.Handle(line)) {
            out.push_back(std::move(reply));
        }
    }
    return out;
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

std::string Square(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

// The first empty square in row-major order: a legal move for choosers that stand in for
// the search.
search::Move FirstEmpty(const search::Position& p) {
    for (int i = 0; i < p.size * p.size; ++i) {
        if (p.cells[static_cast<std::size_t>(i)] == search::Empty) {
            return {i % p.size, i / p.size};
        }
    }
    return {};
}

// A chooser that records what the session asks of the search.
struct Asked {
    search::Position position;
    int level = 0;
    search::Limits limits;
    std::uint64_t seed = 0;
};

BrainSession::Chooser Recorder(std::vector<Asked>& asked) {
    return [&asked](const search::Position& p, Strength level, const search::Limits& limits,
                    std::stop_token, std::uint64_t seed) {
        asked.push_back({p, level.Number(), limits, seed});
        search::Outcome out;
        out.move = FirstEmpty(p);
        return out;
    };
}

TEST(Brain, BoardSizes) {
    const struct {
        const char* line;
        const char* reply;
    } cases[] = {
        {"START 16", "OK"},
        {"start 20", "OK"},
        {"START 5", "OK"},
        {"START 22", "OK"},
        {"START 15", "OK"},
        {"START 4", "ERROR the board"},
        {"START 23", "ERROR the board"},
        {"START", "ERROR START"},
        {"START x", "ERROR START"},
        {"START 16 3", "ERROR"},
        {"RECTSTART 20,20", "OK"},
        {"rectstart 7, 7", "OK"},
        {"RECTSTART 20,15", "ERROR only square"},
        {"RECTSTART 30,30", "ERROR the board"},
        {"RECTSTART 4,4", "ERROR the board"},
        {"RECTSTART 20", "ERROR RECTSTART"},
    };
    for (const auto& c : cases) {
        std::vector<Asked> asked;
        BrainSession brain(4, 1, Recorder(asked));
        const Lines out = Talk(brain, {c.line, "BEGIN"});
        ASSERT_EQ(out.size(), 2u) << c.line;
        EXPECT_TRUE(StartsWith(out[0], c.reply)) << c.line << " -> " << out[0];
        // A refused size leaves the board as it was.
        ASSERT_EQ(asked.size(), 1u);
        const int expected =
            out[0] == "OK"
                ? std::stoi(std::string(c.line).substr(std::string(c.line).find(' ') + 1))
                : 16;
        EXPECT_EQ(asked[0].position.size, expected) << c.line;
        EXPECT_EQ(asked[0].position.cells.size(), static_cast<std::size_t>(expected * expected));
    }
}

TEST(Brain, TheSearchIsGivenTheGame) {
    std::vector<Asked> asked;
    BrainSession brain(4, 7, Recorder(asked));
    Talk(brain, {"START 20", "INFO winlength 6", "TURN 3,4"});
    ASSERT_EQ(asked.size(), 1u);
    const search::Position& p = asked[0].position;
    EXPECT_EQ(asked[0].level, 4) << "strength 4 by default";
    EXPECT_EQ(p.size, 20);
    EXPECT_EQ(p.winLength, 6);
    EXPECT_EQ(p.rule, search::Rule::LengthOrMore);
    EXPECT_EQ(p.sideToMove, Crosses) << "the brain's own stones are side 1";
    EXPECT_EQ(p.cells[4 * 20 + 3], Noughts);
    EXPECT_EQ(std::count(p.cells.begin(), p.cells.end(), search::Empty), 399);

    // The strength changes with INFO level 1 to 4 and ignores anything else; the answer
    // is recorded as the brain's stone.
    Talk(brain,
         {"INFO level 2", "TURN 5,5", "INFO level 0", "INFO level 5", "INFO level x",
          "INFO level -1", "INFO level 3x", "INFO level 4294967299", "INFO level", "TURN 6,6"});
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[1].level, 2);
    EXPECT_EQ(asked[2].level, 2);
    EXPECT_EQ(asked[2].position.cells[0], Crosses) << "its first move, on 0,0";

    // Every move gets a seed of its own, and another session's seeds are others.
    std::vector<Asked> other;
    BrainSession second(4, 8, Recorder(other));
    Talk(second, {"START 20", "TURN 3,4"});
    EXPECT_NE(asked[0].seed, asked[1].seed);
    EXPECT_NE(asked[1].seed, asked[2].seed);
    EXPECT_NE(asked[0].seed, other[0].seed);
}

TEST(Brain, RulesPlayedAndRulesRefused) {
    const struct {
        const char* info;
        search::Rule rule;
        const char* message; // nullptr: no message
    } cases[] = {
        {"INFO rule 0", search::Rule::LengthOrMore, nullptr},
        {"INFO rule 1", search::Rule::ExactLength, nullptr},
        {"info RULE 1", search::Rule::ExactLength, nullptr},
        {"INFO rule 4", search::Rule::LengthOrMore,
         "MESSAGE rule 4, renju: playing five or more, and as the first player avoiding its "
         "forbidden moves"},
        {"INFO rule 8", search::Rule::LengthOrMore,
         "MESSAGE rule 8 is not supported; playing five or more"},
        {"INFO rule 5", search::Rule::LengthOrMore,
         "MESSAGE rule 5 is not supported; playing five or more, and as the first player "
         "avoiding renju's forbidden moves"},
    };
    for (const auto& c : cases) {
        std::vector<Asked> asked;
        BrainSession brain(4, 1, Recorder(asked));
        const Lines first = Talk(brain, {"INFO rule 1", c.info, "START 15", "TURN 7,7"});
        const Lines second = Talk(brain, {"TURN 8,8"});
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[0].position.rule, c.rule) << c.info;
        EXPECT_EQ(asked[1].position.rule, c.rule) << c.info;
        ASSERT_EQ(first.size(), c.message ? 3u : 2u) << c.info;
        if (c.message) {
            EXPECT_EQ(first[1], c.message);
        }
        EXPECT_EQ(first.back(), "0,0");
        EXPECT_EQ(second, (Lines{"1,0"})) << "the message comes once, before the next move";
    }

    // A played rule sent later takes the pending message back.
    std::vector<Asked> asked;
    BrainSession brain(4, 1, Recorder(asked));
    EXPECT_EQ(Talk(brain, {"START 15", "INFO rule 4", "INFO rule 0", "BEGIN"}),
              (Lines{"OK", "0,0"}));
}

// A BOARD block: the brain's stones and the opponent's, as "x,y x,y ...".
Lines BoardBlock(const std::string& own, const std::string& opponent) {
    Lines out = {"BOARD"};
    for (const auto& [stones, field] : {std::pair{own, ",1"}, {opponent, ",2"}}) {
        std::size_t at = 0;
        while (at < stones.size()) {
            const std::size_t end = std::min(stones.find(' ', at), stones.size());
            out.push_back(stones.substr(at, end - at) + field);
            at = end + 1;
        }
    }
    out.push_back("DONE");
    return out;
}

Lines Joined(Lines first, const Lines& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The brain's XXX.XX across row 7: the gap, 6,7, would make six in a row.
const std::string OverlineOwn = "3,7 4,7 5,7 7,7 8,7";
const std::string FarStones = "0,0 14,0 0,14 14,14 12,2"; // the opponent's, out of the way
constexpr int OverlineGap = 7 * 15 + 6;

TEST(Brain, RenjuForbidsTheFirstPlayersForbiddenMoves) {
    const struct {
        const char* name;
        Lines infos;
        std::string opponent;
        bool avoided; // the gap is among the squares forbidden to the brain
        int bound;    // the side the search is told renju binds (1 the brain's), or 0
    } cases[] = {
        {"renju, the brain first", {"INFO rule 4"}, FarStones, true, 1},
        {"renju, the brain second", {"INFO rule 4"}, FarStones + " 2,12", false, 2},
        {"renju, more stones of the brain's", {"INFO rule 4"}, "0,0 14,0 0,14 14,14", true, 1},
        {"renju's bit with another", {"INFO rule 5"}, FarStones, true, 1},
        {"five or more", {"INFO rule 0"}, FarStones, false, 0},
        {"exactly five", {"INFO rule 1"}, FarStones, false, 0},
        {"caro", {"INFO rule 8"}, FarStones, false, 0},
        {"renju, then five or more", {"INFO rule 4", "INFO rule 0"}, FarStones, false, 0},
        {"renju with six to win", {"INFO rule 4", "INFO winlength 6"}, FarStones, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Asked> asked;
        BrainSession brain(4, 1, Recorder(asked));
        // The brain answers 0,0 or 1,0, then the opponent's TURN keeps who began.
        Talk(brain, Joined(Joined({"START 15"}, c.infos), BoardBlock(OverlineOwn, c.opponent)));
        Talk(brain, {"TURN 14,7"});
        ASSERT_EQ(asked.size(), 2u);
        for (const Asked& a : asked) {
            const auto& f = a.position.forbidden;
            EXPECT_EQ(std::find(f.begin(), f.end(), OverlineGap) != f.end(), c.avoided);
            EXPECT_EQ(f.empty(), !c.avoided) << "no other pattern here";
            EXPECT_EQ(a.position.renjuSide, c.bound);
        }
    }
}

// Should the search answer a forbidden square, or none in time, the brain answers from a
// short search of its own, which plays the position but no forbidden square: here the open
// four of column 12 (the four beside the gap is no win, its other end making six), or the
// five through the gap where nothing is forbidden. Without an
// answer in time, the short search too must answer within the turn; in a slow build it
// may not, and the free square nearest the centre that is not forbidden is played.
search::Outcome Centre(const search::Position&, Strength, const search::Limits&, std::stop_token,
                       std::uint64_t) {
    search::Outcome out;
    out.move = {7, 7};
    return out;
}

search::Outcome Stuck(const search::Position&, Strength, const search::Limits&, std::stop_token,
                      std::uint64_t);

TEST(Brain, NoAnswerOfTheSearchPlaysAForbiddenSquare) {
    // XXX.XX with the gap in the centre of 15 x 15, and an open three down column 12.
    const Lines board = BoardBlock("4,7 5,7 6,7 8,7 9,7 12,10 12,11 12,12", FarStones);
    const struct {
        const char* name;
        BrainSession::Chooser choose;
        const char* rule;
        const char* move;
        const char* orElse; // the square nearest the centre, when it differs
    } cases[] = {
        {"a forbidden answer", Centre, "INFO rule 4", "12,9", "12,9"},
        {"no answer in time", Stuck, "INFO rule 4", "12,9", "7,6"},
        {"an answer allowed under the rule", Centre, "INFO rule 0", "7,7", "7,7"},
        {"no answer, nothing forbidden", Stuck, "INFO rule 0", "7,7", "7,7"},
    };
    for (const auto& c : cases) {
        BrainSession brain(4, 1, c.choose);
        const Lines out = Talk(brain, Joined({"START 15", "INFO timeout_turn 200", c.rule}, board));
        ASSERT_FALSE(out.empty());
        EXPECT_TRUE(out.back() == c.move || out.back() == c.orElse) << c.name << ": " << out.back();
    }
}

TEST(Brain, ContinuousGameSquaresAreUsedByNeither) {
    std::vector<Asked> asked;
    BrainSession brain(4, 1, Recorder(asked));
    const Lines out = Talk(brain, {"START 10", "BOARD", "0,0,3", "1,0,3", "2,0,2", "5,5,1", "DONE",
                                   "TURN 0,0", "TAKEBACK 1,0"});
    ASSERT_EQ(asked.size(), 1u);
    const auto& cells = asked[0].position.cells;
    EXPECT_EQ(cells[0], search::Blocked);
    EXPECT_EQ(cells[1], search::Blocked);
    EXPECT_EQ(cells[2], Noughts);
    EXPECT_EQ(cells[55], Crosses);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[1], "3,0") << "the first square neither blocked nor taken";
    EXPECT_TRUE(StartsWith(out[2], "ERROR that square is taken")) << out[2];
    EXPECT_TRUE(StartsWith(out[3], "ERROR")) << "a blocked square holds no stone: " << out[3];
}

TEST(Brain, CommandInsideBoardEndsIt) {
    // END
    std::vector<Asked> unused;
    BrainSession ending(4, 1, Recorder(unused));
    EXPECT_TRUE(Talk(ending, {"START 15", "BOARD", "1,1,1", "END"}) == (Lines{"OK"}));
    EXPECT_TRUE(ending.Finished());

    // START 20: a new, empty board of 20.
    std::vector<Asked> asked;
    BrainSession brain(4, 1, Recorder(asked));
    EXPECT_EQ(Talk(brain, {"START 15", "BOARD", "0,0,2", "start 20", "BEGIN"}),
              (Lines{"OK", "OK", "0,0"}));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].position.size, 20);

    // TURN: the half-read position is dropped and the move is played on the board as it was.
    EXPECT_EQ(Talk(brain, {"BOARD", "5,5,2", "6,6,1", "TURN 1,0", "TAKEBACK 5,5"}),
              (Lines{"2,0", "ERROR that square holds no stone"}));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(
        std::count(asked[1].position.cells.begin(), asked[1].position.cells.end(), search::Empty),
        398);

    // Malformed board lines are still answered and left out, not taken for commands.
    const Lines bad = Talk(brain, {"RESTART", "BOARD", "1,1,2", "x", "9,9,4", "1,1,1", "", "DONE"});
    ASSERT_EQ(bad.size(), 5u);
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(StartsWith(bad[i], "ERROR")) << bad[i];
    }
    EXPECT_EQ(bad[4], "0,0");
    EXPECT_EQ(asked.back().position.cells[21], Noughts);
}

TEST(Brain, UnsupportedBlocksAreReadWhole) {
    std::vector<Asked> asked;
    BrainSession brain(4, 1, Recorder(asked));
    // The block's lines are not moves: 0,0 stays free for the opponent's TURN.
    EXPECT_EQ(Talk(brain, {"START 15", "SWAP2BOARD", "0,0", "1,1", "2,2", "DONE", "TURN 0,0"}),
              (Lines{"OK", "ERROR SWAP2BOARD is unsupported", "1,0"}));
    // Cut short by a command: still one line for the block, then the command's answer.
    EXPECT_EQ(Talk(brain, {"swap2board", "3,3", "START 16"}),
              (Lines{"ERROR SWAP2BOARD is unsupported", "OK"}));
    EXPECT_EQ(Talk(brain, {"SWAP2BOARD", "DONE"}), (Lines{"ERROR SWAP2BOARD is unsupported"}));
    EXPECT_TRUE(asked.size() == 1u);
}

TEST(Brain, BadInputAnswersAndChangesNothing) {
    std::vector<Asked> asked;
    BrainSession brain(4, 1, Recorder(asked));
    Talk(brain, {"START 16", "TURN 7,7"}); // the brain answers 0,0
    const Lines bad = {
        "TURN 16,0", "TURN -1,3", "TURN 3",       "TURN a,b",      "TURN 1,2,3",
        "TURN 7,7",  "TURN 0,0",  "TAKEBACK 1,1", "TAKEBACK 20,1", "TURN 99999999999999999999,1"};
    for (const std::string& line : bad) {
        const Lines out = Talk(brain, {line});
        ASSERT_EQ(out.size(), 1u) << line;
        EXPECT_TRUE(StartsWith(out[0], "ERROR")) << line << " -> " << out[0];
    }
    EXPECT_EQ(asked.size(), 1u);
    const Lines unknown = Talk(brain, {"PLAY 1,1", "HELLO", "DONE"});
    ASSERT_EQ(unknown.size(), 3u);
    for (const std::string& line : unknown) {
        EXPECT_TRUE(StartsWith(line, "UNKNOWN")) << line;
    }
    EXPECT_TRUE(Talk(brain, {"INFO", "INFO winlength", "INFO folder /tmp", "INFO time_left -5",
                             "INFO max_memory 0", ""})
                    .empty());
}

TEST(Brain, FullBoardAnswersError) {
    for (const int size : {5, 16}) {
        BrainSession brain;
        Lines input = {"START " + std::to_string(size), "BOARD"};
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                input.push_back(Square(x, y) + "," + std::to_string((x + 2 * y) % 4 < 2 ? 1 : 2));
            }
        }
        input.push_back("DONE");
        const Lines out = Talk(brain, input);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_TRUE(StartsWith(out[1], "ERROR the board is full")) << out[1];
    }
}

// Whole games with the real search on small and large boards, every length and rule:
// every answer is a free square, until the board is full.
TEST(Brain, PlaysWholeGamesOnAnyBoard) {
    const struct {
        int size;
        int length;
        int rule;
        int level;
    } cases[] = {{5, 5, 0, 4}, {5, 16, 1, 3}, {6, 6, 1, 2}, {7, 5, 4, 1}, {22, 8, 1, 4}};
    std::mt19937 random(11);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size << " " << c.length << " " << c.rule);
        BrainSession brain(Strength::FromNumber(c.level).value(), random());
        Talk(brain,
             {"START " + std::to_string(c.size), "INFO timeout_turn 60",
              "INFO winlength " + std::to_string(c.length), "INFO rule " + std::to_string(c.rule)});
        std::vector<bool> taken(static_cast<std::size_t>(c.size * c.size));
        const int moves = std::min(c.size * c.size, 30);
        std::string command = "BEGIN";
        for (int n = 0; n < moves; ++n) {
            Lines out = Talk(brain, {command});
            ASSERT_FALSE(out.empty());
            if (StartsWith(out[0], "MESSAGE")) {
                out.erase(out.begin());
            }
            ASSERT_EQ(out.size(), 1u);
            if (std::count(taken.begin(), taken.end(), false) == 0) {
                EXPECT_EQ(out[0], "ERROR the board is full");
                break;
            }
            const int x = std::stoi(out[0]);
            const int y = std::stoi(out[0].substr(out[0].find(',') + 1));
            ASSERT_FALSE(taken[static_cast<std::size_t>(y * c.size + x)]) << out[0];
            taken[static_cast<std::size_t>(y * c.size + x)] = true;
            int reply = -1;
            for (int tries = 0; tries < 1000 && reply < 0; ++tries) {
                const int i = static_cast<int>(random() % taken.size());
                reply = taken[static_cast<std::size_t>(i)] ? -1 : i;
            }
            if (reply < 0) {
                break; // the board is full after the brain's move
            }
            taken[static_cast<std::size_t>(reply)] = true;
            command = "TURN " + Square(reply % c.size, reply / c.size);
        }
    }
}

// ---- Strength 1: the game's own rule, move for move ----

TEST(BrainLevelOne, MovesAreTheComputerPlayersOwn) {
    // Opponent's three in row 5, the brain's two in row 6: the brain blocks at (4, 5).
    BrainSession brain(1);
    const Lines out = Talk(brain, {"START 16", "INFO timeout_turn 5000", "INFO rule 0", "BOARD",
                                   "5,5,2", "6,5,2", "7,5,2", "6,6,1", "7,6,1", "DONE"});
    EXPECT_EQ(out, (Lines{"OK", "4,5"}));

    // Equal lines: the brain's own is extended at its last end, before and after a TURN.
    BrainSession turns(1);
    const Lines played = Talk(
        turns, {"START 16", "BOARD", "3,8,2", "4,8,2", "5,8,2", "3,3,1", "4,3,1", "5,3,1", "DONE"});
    EXPECT_EQ(played.back(), "6,3");
    EXPECT_EQ(Talk(turns, {"TURN 7,8"}), (Lines{"7,3"}));
}

TEST(BrainLevelOne, WinLengthChangesTheChoice) {
    // The opponent's stone at (0, 6) cuts column 0 to six squares: enough for a row of
    // 5, too short for one of 16. An out-of-range length is ignored.
    for (const auto& [info, expected] : {std::pair{"INFO winlength 16", "1,0"},
                                         {"INFO winlength 5", "0,1"},
                                         {"INFO winlength 99", "0,1"},
                                         {"INFO winlength 4", "0,1"}}) {
        BrainSession brain(1);
        const Lines out = Talk(brain, {"START 16", info, "BOARD", "0,0,1", "0,6,2", "DONE"});
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[1], expected) << info;
    }
}

// Whole games against random replies, and random positions, compared with the game's rule
// on a board of its own; the rule's random squares come from a generator seeded with the
// seed the session gave the search.
TEST(BrainLevelOne, SameAsTheGameOnManyPositions) {
    std::uint64_t seed = 0; // of the last search
    const BrainSession::Chooser choose = [&seed](const search::Position& p, Strength level,
                                                 const search::Limits& limits, std::stop_token stop,
                                                 std::uint64_t s) {
        seed = s;
        return search::ChooseMove(p, level, limits, stop, s);
    };
    const auto engineSquare = [&seed](BoardCells& board, int length) {
        SquareRandom squares(seed);
        int x = 0;
        int y = 0;
        EXPECT_TRUE(ChooseComputerSquare(board, 1, length, squares, x, y));
        return Square(x, y);
    };
    std::mt19937 random(2026);
    for (int game = 0; game < 12; ++game) {
        const int length = game % 3 == 0 ? 5 + game : 5;
        BrainSession brain(1, random(), choose);
        Talk(brain, {"START 16", "INFO winlength " + std::to_string(length)});
        BoardCells board{};
        for (int turn = 0; turn < 60; ++turn) {
            int ox = 0;
            int oy = 0;
            do {
                ox = static_cast<int>(random() % 16);
                oy = static_cast<int>(random() % 16);
            } while (board[oy][ox] != 0);
            board[oy][ox] = 2;
            const Lines out = Talk(brain, {"TURN " + Square(ox, oy)});
            ASSERT_EQ(out, (Lines{engineSquare(board, length)}))
                << "game " << game << ", move " << turn;
            const int x = std::stoi(out[0]);
            const int y = std::stoi(out[0].substr(out[0].find(',') + 1));
            board[y][x] = 1;
        }
    }
    for (int n = 0; n < 200; ++n) {
        BoardCells board{};
        Lines input = {"START 16", "BOARD"};
        const int stones = static_cast<int>(random() % 120);
        for (int s = 0; s < stones; ++s) {
            const int x = static_cast<int>(random() % 16);
            const int y = static_cast<int>(random() % 16);
            if (board[y][x] == 0) {
                board[y][x] = static_cast<std::uint8_t>(1 + random() % 2);
                input.push_back(Square(x, y) + "," + std::to_string(board[y][x]));
            }
        }
        input.push_back("DONE");
        BrainSession brain(1, random(), choose);
        const std::string answer = Talk(brain, input).back();
        EXPECT_EQ(answer, engineSquare(board, 5)) << "position " << n;
    }
}

// ---- Time and memory ----

TEST(BrainTime, BudgetForMove) {
    using brain::TimeControl;
    const struct {
        TimeControl limits;
        int empty;
        long search; // -1: no limit
        long grace;
    } cases[] = {
        {{}, 225, -1, 0},                         // nothing sent
        {{-1, 0, 50000, -1}, 225, -1, 0},         // a match without a limit
        {{1000, -1, -1, -1}, 225, 955, 22},       // the turn's time less 20 ms and 2.5%
        {{5000, 0, 0, -1}, 225, 4855, 72},        // time_left counts only with a match limit
        {{100, -1, -1, -1}, 225, 78, 11},         // short turns keep a margin too
        {{20, -1, -1, -1}, 225, 10, 5},           // never more than half of it
        {{0, -1, -1, -1}, 225, 10, 40},           // as fast as possible
        {{0, 60000, 30000, -1}, 225, 10, 22},     // ... even with match time
        {{1000, 60000, 60000, -1}, 225, 955, 22}, // the match's share is larger
        {{1000, 60000, 6000, -1}, 400, 175, 12},  // a thirtieth of the time left
        {{1000, 60000, 6000, -1}, 20, 468, 16},   // a twelfth near the end
        {{-1, 60000, 0, -1}, 225, 0, 0},          // no time left: answer at once
    };
    for (const auto& c : cases) {
        const auto budget = brain::BudgetForMove(c.limits, c.empty);
        SCOPED_TRACE(::testing::Message() << c.limits.turn << " " << c.limits.match << " "
                                          << c.limits.left << " " << c.empty);
        if (c.search < 0) {
            EXPECT_FALSE(budget.has_value());
            continue;
        }
        ASSERT_TRUE(budget.has_value());
        EXPECT_EQ(budget->search.count(), c.search);
        EXPECT_EQ(budget->grace.count(), c.grace);
        const long limit = c.limits.turn > 0 ? c.limits.turn : 1L << 40;
        EXPECT_LT(budget->search.count() + budget->grace.count(), std::max(limit, 1L));
    }
}

TEST(BrainTime, TableBytesStayWithinMaxMemory) {
    using brain::TimeControl;
    constexpr std::size_t MB = 1 << 20;
    EXPECT_EQ(brain::TableBytes({}, 10 * MB), 0u) << "no limit: the search's default";
    EXPECT_EQ(brain::TableBytes({-1, -1, -1, 0}, 10 * MB), 0u);
    EXPECT_EQ(brain::TableBytes({-1, -1, -1, 16 * MB}, 10 * MB), 3 * MB);
    EXPECT_EQ(brain::TableBytes({-1, -1, -1, 1000 * MB}, 10 * MB), 16 * MB) << "a ceiling";
    EXPECT_EQ(brain::TableBytes({-1, -1, -1, 5 * MB}, 10 * MB), 64u << 10) << "a floor";
    EXPECT_GT(brain::ResidentBytes(), 0u);

    // The session counts its own footprint: 6 MB more than it takes leaves 3 MB.
    std::vector<Asked> asked;
    BrainSession brain(4, 1, Recorder(asked));
    const std::size_t allowed = brain::ResidentBytes() + 6 * MB;
    Talk(brain, {"START 15", "INFO max_memory " + std::to_string(allowed), "BEGIN",
                 "INFO max_memory 0", "TURN 9,9"});
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_LE(asked[0].limits.memoryBytes, 3 * MB);
    EXPECT_GT(asked[0].limits.memoryBytes, 1 * MB);
    EXPECT_EQ(asked[1].limits.memoryBytes, search::LimitsForLevel(4).memoryBytes);
}

// The search's table lives from move to move of a game: what a search stores, the next
// move's search finds; a new game or a position given whole starts an empty table.
TEST(BrainTable, IsKeptWithinAGameAndNewForTheNext) {
    constexpr std::uint64_t Mark = 0x5eed;
    std::vector<bool> found;
    BrainSession brain(4, 1,
                       [&found](const search::Position& p, Strength, const search::Limits& limits,
                                std::stop_token, std::uint64_t) {
                           EXPECT_NE(limits.table, nullptr);
                           if (limits.table != nullptr) {
                               limits.table->Resize(1 << 10);
                               found.push_back(limits.table->Probe(Mark) != nullptr);
                               limits.table->Store(Mark, 1, 2, 3, search::Bound::Exact);
                           }
                           search::Outcome out;
                           out.move = FirstEmpty(p);
                           return out;
                       });
    Talk(brain,
         {"START 15", "BEGIN", "TURN 9,9", "TURN 9,10", "RESTART", "BEGIN", "TURN 9,9", "BOARD",
          "9,9,2", "DONE", "TURN 9,10", "START 16", "BEGIN", "RECTSTART 15,15", "BEGIN"});
    EXPECT_EQ(found,
              (std::vector<bool>{false, true, true, false, true, false, true, false, false}));
}

TEST(BrainTime, TheSearchGetsTheTimeLeftOfTheTurn) {
    std::vector<Asked> asked;
    BrainSession brain(4, 1, Recorder(asked));
    Talk(brain, {"START 15", "INFO timeout_turn 300", "BEGIN"});
    // Time runs from reading the line: 100 ms have gone already.
    brain.Handle("TURN 9,9", Clock::now() - milliseconds(100));
    Talk(brain, {"INFO timeout_turn 10000"});
    brain.Handle("TURN 10,10");
    Talk(brain, {"INFO level 3"});
    brain.Handle("TURN 11,11");
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_GT(asked[0].limits.time.count(), 0);
    // The margin kept back is 20 ms and a fortieth of the turn.
    EXPECT_LE(asked[0].limits.time.count(), 300 - 20 - 7);
    EXPECT_LE(asked[1].limits.time.count(), 300 - 20 - 7 - 100);
    EXPECT_GT(asked[2].limits.time.count(), 9000) << "the strongest takes a long turn whole";
    EXPECT_LE(asked[2].limits.time.count(), 10000 - 20 - 250);
    EXPECT_EQ(asked[3].limits.time, search::LimitsForLevel(3).time)
        << "a weaker strength keeps its own budget in a long turn";
}

// Choosers that overrun: one stops only when asked to, one not even then.
search::Outcome UntilStopped(const search::Position& p, Strength, const search::Limits&,
                             std::stop_token stop, std::uint64_t) {
    while (!stop.stop_requested()) {
        std::this_thread::sleep_for(milliseconds(1));
    }
    search::Outcome out;
    out.move = FirstEmpty(p);
    return out;
}

search::Outcome Stuck(const search::Position&, Strength, const search::Limits&, std::stop_token,
                      std::uint64_t) {
    std::this_thread::sleep_for(milliseconds(1500));
    return {};
}

search::Outcome Throws(const search::Position&, Strength, const search::Limits&, std::stop_token,
                       std::uint64_t) {
    throw std::bad_alloc();
}

TEST(BrainTime, AnswersInTimeWhateverTheSearchDoes) {
    const struct {
        const char* name;
        BrainSession::Chooser choose;
        const char* move;
    } cases[] = {
        {"stops when asked", UntilStopped, "0,0"},
        {"never stops", Stuck, "7,7"}, // the square nearest the centre
        {"throws", Throws, "7,7"},
    };
    for (const auto& c : cases) {
        BrainSession brain(4, 1, c.choose);
        Talk(brain, {"START 15", "INFO timeout_turn 200"});
        const auto start = Clock::now();
        const Lines out = brain.Handle("BEGIN", start);
        const auto took = Clock::now() - start;
        EXPECT_EQ(out, (Lines{c.move})) << c.name;
        EXPECT_LT(took, milliseconds(200)) << c.name;

        // With a match's time running low, its share of what is left.
        Talk(brain, {"INFO timeout_turn 0", "INFO timeout_match 100000", "INFO time_left 2000"});
        const auto again = Clock::now();
        const Lines second = brain.Handle("TURN 3,3", again);
        EXPECT_LT(Clock::now() - again, milliseconds(2000 / 12)) << c.name;
        ASSERT_EQ(second.size(), 1u);
        EXPECT_NE(second[0], c.move) << "a legal square";
    }
}

// ---- The real program, driven through a pipe ----

// The program started with `arguments` on the whole of `input`, with its output lines.
Lines RunBrain(const std::string& input, int& status, const std::string& arguments = "") {
    const auto dir = std::filesystem::temp_directory_path();
    const auto file = dir / ("brain-input-" + std::to_string(::getpid()) + "-" +
                             std::to_string(std::hash<std::string>{}(input + arguments)) + ".txt");
    std::ofstream(file) << input;
    const std::string command =
        std::string("'") + BRAIN_PATH + "' " + arguments + " < '" + file.string() + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    Lines out;
    std::array<char, 256> buffer{};
    while (pipe != nullptr && std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        std::string line = buffer.data();
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.pop_back();
        }
        out.push_back(line);
    }
    status = pipe != nullptr ? pclose(pipe) : -1;
    std::filesystem::remove(file);
    return out;
}

TEST(BrainProgram, SpeaksThroughAPipe) {
    int status = -1;
    const Lines out = RunBrain("START 16\r\nINFO timeout_turn 200\r\nABOUT\r\nTURN "
                               "7,7\r\nRESTART\r\nBOGUS\r\nEND\r\nSTART 16\r\n",
                               status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(out.size(), 5u) << "nothing after END";
    EXPECT_EQ(out[0], "OK");
    EXPECT_EQ(out[1],
              R"(name="Stavorin", version="1.0", author="Stavorin developers", country="RU")");
    EXPECT_TRUE(out[2] != "7,7" && out[2].find(',') != std::string::npos) << out[2];
    EXPECT_EQ(out[3], "OK");
    EXPECT_TRUE(StartsWith(out[4], "UNKNOWN"));
}

TEST(BrainProgram, EndOfInputEndsIt) {
    int status = -1;
    const Lines out = RunBrain("START 16\nBEGIN\n", status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], "OK");
}

TEST(BrainProgram, NewCommandsAndMendedFaults) {
    int status = -1;
    const Lines out = RunBrain("INFO timeout_turn 200\nINFO rule 4\nSTART 20\nRECTSTART 20,18\n"
                               "BOARD\n0,0,3\n1,1,3\n10,10,2\n9,9,1\nDONE\n"
                               "SWAP2BOARD\n3,3\n4,4\nDONE\n"
                               "BOARD\n5,5,1\nEND\nABOUT\n",
                               status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0], "OK");
    EXPECT_EQ(out[1], "ERROR only square boards are supported");
    EXPECT_EQ(out[2], "MESSAGE rule 4, renju: playing five or more, and as the first player "
                      "avoiding its forbidden moves");
    EXPECT_TRUE(out[3] != "0,0" && out[3] != "1,1" && out[3] != "9,9" && out[3] != "10,10" &&
                out[3].find(',') != std::string::npos)
        << out[3];
    EXPECT_EQ(out[4], "ERROR SWAP2BOARD is unsupported") << "and nothing after END";
}

TEST(BrainProgram, LevelOption) {
    int status = -1;
    // Strength 1 on 16 x 16 is the game's rule: it blocks the open three at its first end.
    const std::string input = "START 16\nBOARD\n5,5,2\n6,5,2\n7,5,2\n6,6,1\n7,6,1\nDONE\n";
    EXPECT_EQ(RunBrain(input, status, "--level 1"), (Lines{"OK", "4,5"}));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(RunBrain(input, status, "--level=1"), (Lines{"OK", "4,5"}));
    for (const char* bad :
         {"--level 0", "--level 5", "--level", "--level x", "--level -1", "--level +2",
          "--level 3x", "--level=", "--level 4294967298", "--strong"}) {
        EXPECT_TRUE(RunBrain(input, status, bad).empty()) << bad;
        EXPECT_NE(status, 0) << bad;
    }
}

// Two brains started together play strength 1's random squares differently: the random
// source is not the clock. On this position no line of 16 can be made by either side, so
// every move is a random square; five of them in a row agree by chance about once in 10^11.
TEST(BrainProgram, BrainsStartedTogetherDrawDifferentSquares) {
    BoardCells board{};
    std::string input = "START 16\nINFO winlength 16\nBOARD\n";
    const auto put = [&](int x, int y, int c) {
        board[y][x] = static_cast<std::uint8_t>(c);
        input += Square(x, y) + "," + std::to_string(c) + "\n";
    };
    for (int i = 1; i < 16; ++i) {
        put(i, i, 1);
        if (i != 15) {
            put(i, 15 - i, 2);
        }
    }
    put(0, 0, 2);
    put(0, 15, 2);
    put(1, 0, 1);
    put(0, 1, 1);
    put(15, 0, 1);
    put(15, 1, 2);
    int x = 0;
    int y = 0;
    ASSERT_FALSE(FindComputerMove(board, 1, 16, x, y)) << "no line can still be made";
    input += "DONE\n";
    std::string moves = input;
    for (int n = 0; n < 5; ++n) {
        moves += input.substr(input.find("BOARD\n"));
    }
    int status = -1;
    std::thread other;
    Lines second;
    other = std::thread([&] {
        int s = -1;
        second = RunBrain(moves + "\n", s, "--level 1");
    });
    const Lines first = RunBrain(moves, status, "--level 1");
    other.join();
    ASSERT_EQ(first.size(), 7u);
    ASSERT_EQ(second.size(), 7u);
    EXPECT_NE(first, second);
}

// Under renju the real program as the first player never answers a forbidden square, even
// where it would otherwise play it at once: the overline, double four and double three that
// win under five or more. As the second player it plays them. Every strength is asked in one
// game, a BOARD at a time.
TEST(BrainProgram, AsTheFirstPlayerUnderRenjuNeverPlaysAForbiddenSquare) {
    const struct {
        const char* name;
        std::string own;
        std::string opponent;
        int x;
        int y;
    } traps[] = {
        {"overline", "3,7 4,7 5,7 7,7 8,7", "0,0 15,0 0,15 15,15 12,3", 6, 7},
        {"double four", "3,7 4,7 5,7 6,4 6,5 6,6", "2,7 6,3 12,12 13,2 1,13 14,9", 6, 7},
        {"double three", "4,7 5,7 6,5 6,6", "12,12 13,2 1,13 14,9", 6, 7},
    };
    for (const auto& t : traps) {
        SCOPED_TRACE(t.name);
        for (const auto& [rule, first] : {std::pair{0, true}, {4, true}, {4, false}}) {
            const std::string opponent = first ? t.opponent : t.opponent + " 15,8";
            std::string input =
                "START 16\nINFO timeout_turn 400\nINFO rule " + std::to_string(rule) + "\n";
            for (int level = 1; level <= search::MaxLevel; ++level) {
                input += "INFO level " + std::to_string(level) + "\n";
                for (const std::string& line : BoardBlock(t.own, opponent)) {
                    input += line + "\n";
                }
            }
            int status = -1;
            Lines out = RunBrain(input, status);
            EXPECT_EQ(status, 0);
            std::erase_if(out, [](const std::string& line) { return StartsWith(line, "MESSAGE"); });
            ASSERT_EQ(out.size(), 1u + search::MaxLevel);
            // The board as the brain sees it, and the squares forbidden to it there.
            std::vector<std::uint8_t> cells(16 * 16, search::Empty);
            for (const std::string& line : BoardBlock(t.own, opponent)) {
                if (line.find(',') != std::string::npos) {
                    const int x = std::stoi(line);
                    const int y = std::stoi(line.substr(line.find(',') + 1));
                    cells[static_cast<std::size_t>(y * 16 + x)] =
                        line.back() == '1' ? Crosses : Noughts;
                }
            }
            const std::vector<int> forbidden = search::RenjuForbiddenSquares(cells, 16, Crosses);
            ASSERT_TRUE(std::find(forbidden.begin(), forbidden.end(), t.y * 16 + t.x) !=
                        forbidden.end());
            for (int level = 1; level <= search::MaxLevel; ++level) {
                const std::string& reply = out[static_cast<std::size_t>(level)];
                SCOPED_TRACE(::testing::Message()
                             << "rule " << rule << (first ? ", first" : ", second") << ", level "
                             << level << ": " << reply);
                const int x = std::stoi(reply);
                const int y = std::stoi(reply.substr(reply.find(',') + 1));
                ASSERT_EQ(cells[static_cast<std::size_t>(y * 16 + x)], search::Empty);
                if (rule == 4 && first) {
                    EXPECT_TRUE(std::find(forbidden.begin(), forbidden.end(), y * 16 + x) ==
                                forbidden.end());
                } else {
                    EXPECT_EQ(reply, Square(t.x, t.y)) << "the winning square";
                }
            }
        }
    }
}

} // namespace

// Without a search's answer in time the brain still wins at once, blocks a five, and plays
// beside the stones; it plays a square it may not only when nothing else is left.
TEST(BrainLateSquare, WinsBlocksAndPlaysBesideTheStones) {
    // Boards of 15 x 15 as rows of 'x' (the brain's stones, to move), 'o' and '.'; the
    // square expected as "x,y"; '!' marks a square the brain may not play.
    const struct {
        const char* name;
        std::vector<std::string> rows;
        std::string expected;
    } cases[] = {
        {"a five at once before a block", {"xxxx.", "oooo.", "....."}, "4,0"},
        {"the block of a five", {"xx...", "oooo.", "....."}, "4,1"},
        {"a forbidden five gives way to the block", {"xxxx!", "....o", "ooo.o"}, "3,2"},
        // Two fours at once beat the beside-the-stones rule, the mover's before the opponent's.
        {"the mover's double four",
         {"xxx...", "...x..", "...x..", "...x..", "......", "...o.."},
         "3,0"},
        {"the block of an open four", {"x.....", ".ooo..", "......", "x....."}, "4,1"},
        {"a forbidden double four gives way to an open four",
         {"xxx!.o", "...x..", "...x..", "...x.."},
         "3,4"},
        {"beside the stones in a corner", {"xo...", "ox...", "....."}, "2,2"},
        {"the centre of an empty board", {"....."}, "7,7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        search::Position p;
        p.size = 15;
        p.sideToMove = Crosses;
        p.cells.assign(15 * 15, search::Empty);
        std::vector<bool> allowed(p.cells.size(), true);
        for (std::size_t y = 0; y < c.rows.size(); ++y) {
            for (std::size_t x = 0; x < c.rows[y].size(); ++x) {
                const std::size_t i = y * 15 + x;
                const char cell = c.rows[y][x];
                p.cells[i] = cell == 'x' ? Crosses : cell == 'o' ? Noughts : 0;
                allowed[i] = cell == '.' || cell == '!' ? cell == '.' : false;
            }
        }
        const std::optional<int> square = brain::LateSquare(p, allowed);
        ASSERT_TRUE(square.has_value());
        EXPECT_EQ(Square(*square % 15, *square / 15), c.expected);
    }
    search::Position full;
    full.size = 5;
    full.cells.assign(25, Crosses);
    EXPECT_FALSE(brain::LateSquare(full, std::vector<bool>(25, false)).has_value());
}
