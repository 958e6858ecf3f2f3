#include "serve.h"

#include <cstdio>
#include <cstdlib>
#include <istream>
#include <limits>
#include <ostream>

namespace brain {

LineRead ReadLine(std::istream& in, std::string& line) {
    // The longest line and the terminator getline adds: a line that fills the buffer and
    // goes on is too long.
    line.resize(LongestLine + 1);
    in.getline(line.data(), static_cast<std::streamsize>(line.size()));
    const auto read = static_cast<std::size_t>(in.gcount());
    if (in.fail() && !in.eof() && read + 1 == line.size()) {
        in.clear();
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        line.clear();
        return LineRead::TooLong;
    }
    if (read == 0 && !in) {
        line.clear();
        return LineRead::End;
    }
    // gcount counts the line's end when it was read; a last line without one has none.
    line.resize(in.eof() ? read : read - 1);
    return LineRead::Line;
}

int Serve(BrainSession& session, std::istream& in, std::ostream& out) {
    std::string line;
    while (!session.Finished()) {
        const LineRead read = ReadLine(in, line);
        if (read == LineRead::End) {
            break;
        }
        const auto received = BrainSession::Clock::now();
        if (read == LineRead::TooLong) {
            out << "ERROR lines are at most " << LongestLine << " characters\n";
        } else {
            for (const std::string& reply : session.Handle(line, received)) {
                out << reply << '\n';
            }
        }
        out.flush();
    }
    if (!session.SettleLateSearches(BrainSession::Clock::now() + SettleTime)) {
        out.flush();
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return 0;
}

} // namespace brain
