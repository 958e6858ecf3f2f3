#include "evaluation.h"

#include "pattern_table.h"

#include <algorithm>

namespace search {

int Evaluate(const LineBoard& board, int side) {
    const int s = side - 1;
    const long long own = board.WindowSum(s) * Patterns.tempoSixteenths / 16;
    const long long score = own - board.WindowSum(1 - s);
    return static_cast<int>(std::clamp<long long>(score, -(WinBound - 1), WinBound - 1));
}

} // namespace search
