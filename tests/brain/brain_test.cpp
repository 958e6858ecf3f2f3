#include "brain_session.h"
#include "computer_player.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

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

TEST(Brain, StartSizes) {
    const struct {
        const char* line;
        const char* reply;
    } cases[] = {
        {"START 16", "OK"}, {"start 16", "OK"},   {"START 15", "ERROR"},   {"START 20", "ERROR"},
        {"START", "ERROR"}, {"START x", "ERROR"}, {"START 16 3", "ERROR"},
    };
    for (const auto& c : cases) {
        BrainSession brain;
        const Lines out = Talk(brain, {c.line});
        ASSERT_EQ(out.size(), 1u) << c.line;
        EXPECT_TRUE(StartsWith(out[0], c.reply)) << c.line << " -> " << out[0];
    }
}

TEST(Brain, MovesAreTheComputerPlayersOwn) {
    // Opponent's three in row 5, the brain's two in row 6: the brain blocks at (4, 5).
    BrainSession brain;
    const Lines out = Talk(brain, {"START 16", "INFO timeout_turn 5000", "INFO rule 0", "BOARD",
                                   "5,5,2", "6,5,2", "7,5,2", "6,6,1", "7,6,1", "DONE"});
    EXPECT_EQ(out, (Lines{"OK", "4,5"}));

    // Equal lines: the brain's own is extended at its last end, before and after a TURN.
    BrainSession turns;
    const Lines played = Talk(
        turns, {"START 16", "BOARD", "3,8,2", "4,8,2", "5,8,2", "3,3,1", "4,3,1", "5,3,1", "DONE"});
    EXPECT_EQ(played.back(), "6,3");
    EXPECT_EQ(Talk(turns, {"TURN 7,8"}), (Lines{"7,3"}));
}

TEST(Brain, WinLengthChangesTheChoice) {
    // The opponent's stone at (0, 6) cuts column 0 to six squares: enough for a row of
    // 5, too short for one of 16. An out-of-range length is ignored.
    for (const auto& [info, expected] : {std::pair{"INFO winlength 16", "1,0"},
                                         {"INFO winlength 5", "0,1"},
                                         {"INFO winlength 99", "0,1"},
                                         {"INFO winlength 4", "0,1"}}) {
        BrainSession brain;
        const Lines out = Talk(brain, {"START 16", info, "BOARD", "0,0,1", "0,6,2", "DONE"});
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[1], expected) << info;
    }
}

TEST(Brain, BeginPlaysOnTheEmptyBoardAndRecordsIt) {
    SeedRandom(5);
    BrainSession brain;
    Lines out = Talk(brain, {"START 16", "BEGIN"});
    ASSERT_EQ(out.size(), 2u);
    const std::string first = out[1];
    // TAKEBACK frees the square, so the opponent may then play there.
    EXPECT_EQ(Talk(brain, {"TAKEBACK " + first}), (Lines{"OK"}));
    out = Talk(brain, {"TURN " + first});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0], first);
    EXPECT_TRUE(StartsWith(Talk(brain, {"TURN " + out[0]})[0], "ERROR")) << "its own stone";
}

TEST(Brain, BadInputAnswersAndChangesNothing) {
    BrainSession brain;
    Talk(brain, {"START 16", "TURN 7,7"}); // the brain answers (6,6)
    const Lines bad = {"TURN 16,0", "TURN -1,3", "TURN 3",       "TURN a,b",     "TURN 1,2,3",
                       "TURN 7,7",  "TURN 6,6",  "TAKEBACK 0,0", "TAKEBACK 20,1"};
    for (const std::string& line : bad) {
        const Lines out = Talk(brain, {line});
        ASSERT_EQ(out.size(), 1u) << line;
        EXPECT_TRUE(StartsWith(out[0], "ERROR")) << line << " -> " << out[0];
    }
    const Lines unknown = Talk(brain, {"PLAY 1,1", "HELLO"});
    ASSERT_EQ(unknown.size(), 2u);
    EXPECT_TRUE(StartsWith(unknown[0], "UNKNOWN"));
    EXPECT_TRUE(StartsWith(unknown[1], "UNKNOWN"));
    EXPECT_TRUE(Talk(brain, {"INFO", "INFO winlength", "INFO folder /tmp", ""}).empty());

    // A board line in error is answered and skipped; the rest of the position stands.
    const Lines board = Talk(brain, {"BOARD", "7,7,2", "6,6,1", "9,9,3", "x", "7,7,1", "DONE"});
    ASSERT_EQ(board.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(StartsWith(board[i], "ERROR")) << board[i];
    }
    EXPECT_EQ(board[3], "5,5");
}

TEST(Brain, FullBoardAnswersError) {
    BrainSession brain;
    Lines input = {"START 16", "BOARD"};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            input.push_back(std::to_string(x) + "," + std::to_string(y) + "," +
                            std::to_string((x + 2 * y) % 4 < 2 ? 1 : 2));
        }
    }
    input.push_back("DONE");
    const Lines out = Talk(brain, input);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(StartsWith(out[1], "ERROR"));
}

// The real program, driven through a pipe.
Lines RunBrain(const std::string& input, int& status) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto file = dir / ("brain-input-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(file) << input;
    const std::string command = std::string("'") + BRAIN_PATH + "' < '" + file.string() + "'";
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
    const Lines out = RunBrain(
        "START 16\r\nABOUT\r\nTURN 7,7\r\nRESTART\r\nBOGUS\r\nEND\r\nSTART 16\r\n", status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(out.size(), 5u) << "nothing after END";
    EXPECT_EQ(out[0], "OK");
    EXPECT_NE(out[1].find(R"(name="Stavorin", version="1.0")"), std::string::npos);
    EXPECT_EQ(out[2], "6,6");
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

} // namespace
