#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Positions already searched, by Zobrist key: the score, what kind of bound it is, the
// depth it was searched to and the best move found. One entry per slot, a power of two of
// slots within the memory given (never more). A table may serve one search or be kept
// from move to move: each search begins a new generation, an entry of an older one gives
// way to any new result, and within a generation a deeper result keeps its slot against
// a shallower one of another position.
//
//     TranspositionTable table(16 << 20);   // kept by the player for a whole game
//     table.BeginSearch(rules);             // before each search of the game
namespace search {

enum class Bound : std::uint8_t { None = 0, Lower = 1, Upper = 2, Exact = 3 };

struct TableEntry {
    std::uint64_t key = 0;
    std::int32_t score = 0;
    std::int16_t move = -1;
    std::int8_t depth = 0;
    std::uint8_t info = 0; // the bound in the low two bits, the generation above them

    Bound Kind() const { return static_cast<Bound>(info & 3); }
    int Generation() const { return info >> 2; }
};

class TranspositionTable {
public:
    // A table of at most `bytes` bytes of entries (none when smaller than one entry).
    explicit TranspositionTable(std::size_t bytes);

    // Makes the table at most `bytes` bytes; a table that changes its size is cleared.
    void Resize(std::size_t bytes);
    // Forgets every entry; the generation starts again.
    void Clear();
    // Begins the next search's generation. `rules` names what the scores depend on beside
    // the position (the board, the winning rule, the strength): a table last used under
    // other rules is cleared first, so that its scores never mislead this search.
    void BeginSearch(std::uint64_t rules);

    // The entry stored for the key, or nullptr.
    const TableEntry* Probe(std::uint64_t key) const;
    void Store(std::uint64_t key, int score, int move, int depth, Bound bound);
    std::size_t Bytes() const { return entries_.size() * sizeof(TableEntry); }
    int Generation() const { return generation_; }

private:
    // What the six bits of TableEntry::info hold. Generation 0 is that of the entries older
    // than the numbers' last round, and of none of the searches since.
    static constexpr int Generations = 64;

    std::vector<TableEntry> entries_;
    std::size_t mask_ = 0;
    int generation_ = 0;
    std::uint64_t rules_ = 0;
    bool empty_ = true; // nothing stored since the last clearing
};

} // namespace search
