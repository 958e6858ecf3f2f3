#pragma once

#include "brain_session.h"

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>

// The brain's main loop: protocol lines from a manager in, the session's answers out.
namespace brain {

// No command needs a longer line: the longest, INFO folder, carries a path.
constexpr std::size_t LongestLine = 65536;

enum class LineRead { Line, TooLong, End };

// The next line of `in` into `line`, without its end. A line of more than LongestLine
// characters is read to its end and dropped, never held whole (TooLong).
LineRead ReadLine(std::istream& in, std::string& line);

// How long the end of the loop waits for searches that missed their deadline to stop.
constexpr std::chrono::milliseconds SettleTime{2000};

// Answers every line of `in` on `out` until END or the end of input, an overlong line
// with an ERROR. Then waits for the late searches to stop, and returns 0 once they have.
// Should one still run after SettleTime, the process ends there with status 0 without
// running any destructor, so that nothing the search still reads goes away under it.
int Serve(BrainSession& session, std::istream& in, std::ostream& out);

} // namespace brain
