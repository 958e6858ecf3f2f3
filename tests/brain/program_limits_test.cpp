// The brain at the edges of what a manager can do to it: time running out, limits at the
// ends of their range, lines of any length, and the end of the program after a search that
// missed its deadline. Most of it through the real program and its pipes.
#include "brain_process.h"
#include "brain_session.h"
#include "serve.h"
#include "time_control.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A position as BOARD lines: the brain's stones (field 1) and the opponent's (field 2),
// "x,y" each.
std::vector<std::string> Board(const std::vector<const char*>& own,
                               const std::vector<const char*>& opponent) {
    std::vector<std::string> lines = {"BOARD"};
    for (const char* s : own) {
        lines.push_back(std::string(s) + ",1");
    }
    for (const char* s : opponent) {
        lines.push_back(std::string(s) + ",2");
    }
    lines.push_back("DONE");
    return lines;
}

// Positions whose answer is known on a 20 x 20 board, and cheap for any search to find.
struct Forced {
    const char* name;
    std::vector<std::string> board;
    const char* answer;
};

const std::vector<Forced>& ForcedPositions() {
    static const std::vector<Forced> positions = {
        {"a five at once", Board({"3,12", "4,12", "5,12", "6,12"}, {"2,12", "3,3", "4,3", "5,3"}),
         "7,12"},
        {"the block of a four", Board({"7,3", "15,15"}, {"3,3", "4,3", "5,3", "6,3"}), "2,3"},
        // Fours of the brain's meet on 8,5: a win in two that only a threat search sees.
        {"a double four", Board({"5,5", "6,5", "7,5", "8,6", "8,7", "8,8"}, {"4,5", "8,9", "15,1"}),
         "8,5"},
    };
    return positions;
}

// Sends the position and the lines before it, and reads the answer, skipping messages.
std::string Ask(BrainProcess& brain, const std::vector<std::string>& before,
                const std::vector<std::string>& board, milliseconds wait) {
    for (const std::string& line : before) {
        brain.Send(line);
    }
    for (const std::string& line : board) {
        brain.Send(line);
    }
    std::string reply = brain.Receive(wait);
    while (reply.rfind("MESSAGE", 0) == 0) {
        reply = brain.Receive(wait);
    }
    return reply;
}

// ---- The end of the program ----

// A search that misses its deadline is stopped and joined before the program ends: the
// exit never destroys what it still reads (the sanitizers see it), and never hangs.
TEST(BrainEnd, EndsCleanlyAfterSearchesThatMissedTheirDeadline) {
    const std::vector<std::string> input = {"START 20",
                                            "INFO timeout_turn 0",
                                            "INFO timeout_match 1",
                                            "INFO time_left 0",
                                            "BEGIN",
                                            "TURN 5,5",
                                            "INFO time_left -100",
                                            "TURN 6,6",
                                            "INFO time_left 1",
                                            "TURN 7,7",
                                            "END"};
    for (int run = 0; run < 12; ++run) {
        SCOPED_TRACE(run);
        BrainProcess brain;
        for (const std::string& line : input) {
            brain.Send(line);
        }
        int answers = 0;
        while (!brain.Receive(milliseconds(3000)).empty()) {
            ++answers;
        }
        EXPECT_EQ(answers, 5) << "OK and four moves";
        EXPECT_EQ(brain.Finish(milliseconds(5000)), 0);
    }
}

// A search that stops late, 300 ms after it was asked to: END waits for it, so that the
// exit does not destroy what it reads (the sanitizer build would see the search read
// freed memory).
TEST(BrainEnd, EndWaitsForASearchThatStopsLate) {
    BrainProcess brain("late", LATE_BRAIN_PATH);
    brain.Send("START 15");
    ASSERT_EQ(brain.Receive(milliseconds(5000)), "OK");
    brain.Send("INFO timeout_turn 50");
    brain.Send("BEGIN");
    EXPECT_EQ(brain.Receive(milliseconds(1000)), "7,7");
    brain.Send("END");
    const auto ending = Clock::now();
    EXPECT_EQ(brain.Finish(milliseconds(5000)), 0);
    EXPECT_GE(Clock::now() - ending, milliseconds(200));
}

// The last resort: a search that never stops, even when asked. The program answers
// without it, and at END ends within its time to settle, with status 0 and without
// running the destructors of what the search reads.
TEST(BrainEnd, ASearchThatNeverStopsDoesNotKeepTheProgramAlive) {
    BrainProcess brain("never", LATE_BRAIN_PATH);
    brain.Send("START 15");
    ASSERT_EQ(brain.Receive(milliseconds(5000)), "OK");
    brain.Send("INFO timeout_turn 100");
    brain.Send("BEGIN");
    EXPECT_EQ(brain.Receive(milliseconds(1000)), "7,7");
    brain.Send("TURN 8,8");
    EXPECT_NE(brain.Receive(milliseconds(1000)), "") << "answered with two searches running";
    brain.Send("END");
    const auto ending = Clock::now();
    EXPECT_EQ(brain.Finish(brain::SettleTime + milliseconds(5000)), 0);
    EXPECT_GE(Clock::now() - ending, brain::SettleTime) << "the searches were given their time";
}

// In the session, a late search is kept and joined: settling waits for it to stop.
TEST(BrainEnd, LateSearchesAreJoinedOnceTheyStop) {
    const auto slow = [](const search::Position&, Strength, const search::Limits&, std::stop_token,
                         std::uint64_t) {
        std::this_thread::sleep_for(milliseconds(300)); // deaf to the stop
        return search::Outcome{};
    };
    BrainSession brain(4, 1, slow);
    brain.Handle("START 15");
    brain.Handle("INFO timeout_turn 50");
    EXPECT_EQ(brain.Handle("BEGIN"), (std::vector<std::string>{"7,7"}));
    EXPECT_FALSE(brain.SettleLateSearches(Clock::now())) << "still running";
    EXPECT_TRUE(brain.SettleLateSearches(Clock::now() + milliseconds(2000)));
}

// ---- Time ----

// Whatever a manager sends as a limit, the values are read within their range: every
// answer is the position's forced move (a search cut short plays blind squares), comes
// soon, and nothing overflows (the sanitizer build aborts on a signed overflow).
TEST(BrainTime, ExtremeLimitsThroughThePipe) {
    const char* values[] = {"-9223372036854775808",
                            "-1",
                            "0",
                            "2147483647",
                            "2147483648",
                            "1099511627776",
                            "4611686018427387904",
                            "9223372036854775807",
                            "99999999999999999999999"};
    const std::vector<std::vector<const char*>> keySets = {
        {"timeout_turn"},
        {"timeout_match", "time_left"},
        {"timeout_turn", "timeout_match", "time_left", "max_memory"},
    };
    for (const char* value : values) {
        for (const auto& keys : keySets) {
            BrainProcess brain;
            brain.Send("START 20");
            ASSERT_EQ(brain.Receive(milliseconds(5000)), "OK");
            std::vector<std::string> infos;
            for (const char* key : keys) {
                infos.push_back(std::string("INFO ") + key + " " + value);
            }
            for (const Forced& f : ForcedPositions()) {
                SCOPED_TRACE(::testing::Message()
                             << value << " for " << keys.size() << " keys: " << f.name);
                const auto asked = Clock::now();
                EXPECT_EQ(Ask(brain, infos, f.board, milliseconds(5000)), f.answer);
                EXPECT_LT(Clock::now() - asked, milliseconds(3000));
            }
            brain.Send("END");
            EXPECT_EQ(brain.Finish(milliseconds(5000)), 0) << value;
        }
    }
}

// The last moment an answer keeps within the manager's own limit (the turn's time or all
// that is left of the match, less half the margin) and the move's share, or 50 ms for a
// fallback; none once nothing is left.
TEST(BrainTime, TheLatestAnswerKeepsTheManagersLimit) {
    const struct {
        brain::TimeControl limits;
        long latest; // ms, 0 none
    } cases[] = {
        {{1000, -1, -1, -1}, 978},      // 1000 less half of 20 ms and 2.5%
        {{-1, 60000, 60000, -1}, 2000}, // the share of the match, a thirtieth
        {{-1, 60000, 200, -1}, 50},     // a share of 6 ms: time for a fallback
        {{1000, 60000, 200, -1}, 50},   // the nearer of the two limits
        {{-1, 60000, 40, -1}, 40 - 10}, // never beyond the time left
        {{0, -1, -1, -1}, 0},           // as fast as possible: no limit of its own
        {{-1, 60000, 0, -1}, 0},        // nothing left
    };
    for (const auto& c : cases) {
        const auto budget = brain::BudgetForMove(c.limits, 225);
        ASSERT_TRUE(budget.has_value());
        EXPECT_EQ(budget->latest.count(), c.latest) << c.limits.turn << " " << c.limits.left;
        if (c.latest > 0) {
            EXPECT_GE(budget->latest, budget->search + budget->grace);
        }
    }
}

// What the search is given for those values: a time within the longest it takes, never
// an overflowed one that has gone before it began.
TEST(BrainTime, ExtremeLimitsGiveTheSearchASaneTime) {
    const struct {
        const char* infos;
        long least; // ms
        long most;
        bool waited; // the search's answer comes in time
    } cases[] = {
        {"INFO timeout_turn 9223372036854775807", 86400000, search::LongestTime.count(), true},
        {"INFO timeout_turn 99999999999999999999", 86400000, search::LongestTime.count(), true},
        {"INFO timeout_turn -9223372036854775808", 1, 10, true},
        {"INFO timeout_match 9223372036854775807\nINFO time_left 9223372036854775807", 3600000,
         search::LongestTime.count() / 12, true},
        {"INFO timeout_match 9223372036854775807\nINFO time_left -9223372036854775808", 1, 1,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.infos);
        std::vector<search::Limits> asked;
        BrainSession brain(4, 1,
                           [&asked](const search::Position& p, Strength,
                                    const search::Limits& limits, std::stop_token, std::uint64_t) {
                               asked.push_back(limits);
                               search::Outcome out;
                               out.move = {p.size - 1, p.size - 1};
                               return out;
                           });
        brain.Handle("START 20");
        std::istringstream infos(c.infos);
        for (std::string line; std::getline(infos, line);) {
            brain.Handle(line);
        }
        const std::vector<std::string> out = brain.Handle("BEGIN");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_GE(asked[0].time.count(), c.least);
        EXPECT_LE(asked[0].time.count(), c.most);
        if (c.waited) {
            EXPECT_EQ(out, (std::vector<std::string>{"19,19"})) << "the search's answer";
        }
    }
}

// With little or no time left of the match the brain still plays the position: it wins,
// blocks, and plays near the stones, at once.
TEST(BrainTime, ShortOfTimeStillPlaysThePosition) {
    for (const char* left : {"200", "100", "0", "-100"}) {
        BrainProcess brain;
        brain.Send("START 20");
        ASSERT_EQ(brain.Receive(milliseconds(5000)), "OK");
        const std::vector<std::string> infos = {"INFO timeout_match 100000",
                                                std::string("INFO time_left ") + left};
        for (const Forced& f : ForcedPositions()) {
            SCOPED_TRACE(std::string(left) + " ms left: " + f.name);
            const auto asked = Clock::now();
            EXPECT_EQ(Ask(brain, infos, f.board, milliseconds(5000)), f.answer);
            EXPECT_LT(Clock::now() - asked, milliseconds(1000));
        }
        // Stones in a corner: the answer is beside them, not in the middle of the board.
        const std::string reply =
            Ask(brain, infos, Board({"2,2", "3,2"}, {"2,3", "3,3"}), milliseconds(5000));
        SCOPED_TRACE(std::string(left) + " ms left: " + reply);
        ASSERT_NE(reply.find(','), std::string::npos);
        EXPECT_LE(std::stoi(reply), 6);
        EXPECT_LE(std::stoi(reply.substr(reply.find(',') + 1)), 6);
    }
}

// ---- Lines ----

TEST(BrainLines, ReadLineTakesLinesUpToTheLongest) {
    const std::string longest(brain::LongestLine, 'a');
    const std::string longer(brain::LongestLine + 1, 'b');
    using brain::LineRead;
    const struct {
        std::string input;
        std::vector<std::pair<LineRead, std::string>> reads;
    } cases[] = {
        {"", {{LineRead::End, ""}}},
        {"a\nb", {{LineRead::Line, "a"}, {LineRead::Line, "b"}, {LineRead::End, ""}}},
        {"\n\r\n", {{LineRead::Line, ""}, {LineRead::Line, "\r"}, {LineRead::End, ""}}},
        {longest + "\nEND\n", {{LineRead::Line, longest}, {LineRead::Line, "END"}}},
        {longer + "\nEND\n", {{LineRead::TooLong, ""}, {LineRead::Line, "END"}}},
        {longer + longer, {{LineRead::TooLong, ""}, {LineRead::End, ""}}},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.input);
        std::string line;
        for (std::size_t i = 0; i < c.reads.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << c.input.size() << " bytes, read " << i);
            EXPECT_EQ(brain::ReadLine(in, line), c.reads[i].first);
            EXPECT_EQ(line.size(), c.reads[i].second.size());
            EXPECT_TRUE(line == c.reads[i].second);
        }
    }
}

// A line of 100 MB is refused and skipped, and never held: the program's memory does not
// grow by its size (with a limit on its memory, it would otherwise be ended).
TEST(BrainLines, AHugeLineIsRefusedWithoutBeingKept) {
    BrainProcess brain;
    brain.Send("START 20");
    ASSERT_EQ(brain.Receive(milliseconds(5000)), "OK");
    // A move first, so that the search's own memory is counted before.
    brain.Send("TURN 10,10");
    ASSERT_NE(brain.Receive(milliseconds(5000)), "");
    const std::size_t before = brain.PeakKilobytes();
    ASSERT_GT(before, 0u);

    const std::string chunk(1 << 20, 'x');
    brain.Write("INFO folder ");
    for (int i = 0; i < 100; ++i) {
        brain.Write(chunk);
    }
    brain.Send("");
    EXPECT_EQ(brain.Receive(milliseconds(10000)), "ERROR lines are at most 65536 characters");
    brain.Send("ABOUT");
    EXPECT_NE(brain.Receive(milliseconds(5000)), "") << "the next line is read";
    EXPECT_LT(brain.PeakKilobytes(), before + 16 * 1024);
    brain.Send("END");
    EXPECT_EQ(brain.Finish(milliseconds(5000)), 0);
}

} // namespace
