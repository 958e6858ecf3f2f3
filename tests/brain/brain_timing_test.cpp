#include "brain_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

// The brain's answers timed from outside, the way a manager times them. Each test runs
// with nothing else beside it, so that what it measures is the brain's own time.
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::string Square(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

// A game against replies on the first free square near the middle, every answer timed from
// sending the move: each must come within the turn's time and be a free square.
void PlayTimed(BrainProcess& brain, int size, int moves, milliseconds limit) {
    std::vector<bool> taken(static_cast<std::size_t>(size * size));
    std::string command = "BEGIN";
    for (int n = 0; n < moves; ++n) {
        const auto sent = Clock::now();
        brain.Send(command);
        const std::string reply = brain.Receive(limit * 4);
        const auto took = Clock::now() - sent;
        SCOPED_TRACE(command + " -> " + reply);
        EXPECT_LT(took, limit);
        const auto comma = reply.find(',');
        ASSERT_NE(comma, std::string::npos);
        const int x = std::stoi(reply.substr(0, comma));
        const int y = std::stoi(reply.substr(comma + 1));
        ASSERT_TRUE(x >= 0 && x < size && y >= 0 && y < size);
        ASSERT_FALSE(taken[static_cast<std::size_t>(y * size + x)]);
        taken[static_cast<std::size_t>(y * size + x)] = true;
        int i = (size / 2) * size + size / 2 - 3;
        while (taken[static_cast<std::size_t>(i)]) {
            ++i;
        }
        taken[static_cast<std::size_t>(i)] = true;
        command = "TURN " + Square(i % size, i / size);
    }
}

TEST(BrainProgram, AnswersWithinTheTurnTime) {
    BrainProcess brain;
    brain.Send("INFO timeout_turn 300");
    brain.Send("INFO timeout_match 0");
    brain.Send("START 20");
    ASSERT_EQ(brain.Receive(milliseconds(5000)), "OK");
    PlayTimed(brain, 20, 4, milliseconds(300));
}

TEST(BrainProgram, AnswersWithinItsShareOfTheMatch) {
    BrainProcess brain("--level=4");
    brain.Send("START 15");
    ASSERT_EQ(brain.Receive(milliseconds(5000)), "OK");
    brain.Send("INFO timeout_turn 30000");
    brain.Send("INFO timeout_match 100000");
    brain.Send("INFO time_left 3000");
    brain.Send("INFO rule 1");
    // A thirtieth of 3 s, less the margin: well under 150 ms a move.
    PlayTimed(brain, 15, 4, milliseconds(150));
}

TEST(BrainProgram, AsFastAsPossible) {
    BrainProcess brain;
    brain.Send("INFO timeout_turn 0");
    brain.Send("START 16");
    ASSERT_EQ(brain.Receive(milliseconds(5000)), "OK");
    PlayTimed(brain, 16, 4, milliseconds(100));
}

} // namespace
