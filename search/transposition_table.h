#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Positions already searched, by Zobrist key: the score, what kind of bound it is, the
// depth it was searched to and the best move found. One entry per slot, a power of two of
// slots within the memory given (never more); a deeper result keeps its slot against a
// shallower one of another position from the same search.
namespace search {

enum class Bound : std::uint8_t { None = 0, Lower = 1, Upper = 2, Exact = 3 };

struct TableEntry {
    std::uint64_t key = 0;
    std::int32_t score = 0;
    std::int16_t move = -1;
    std::int8_t depth = 0;
    Bound bound = Bound::None;
};

class TranspositionTable {
public:
    // A table of at most `bytes` bytes of entries (none when smaller than one entry).
    explicit TranspositionTable(std::size_t bytes);

    // The entry stored for the key, or nullptr.
    const TableEntry* Probe(std::uint64_t key) const;
    void Store(std::uint64_t key, int score, int move, int depth, Bound bound);
    std::size_t Bytes() const { return entries_.size() * sizeof(TableEntry); }

private:
    std::vector<TableEntry> entries_;
    std::size_t mask_ = 0;
};

} // namespace search
