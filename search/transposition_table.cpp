#include "transposition_table.h"

namespace search {

TranspositionTable::TranspositionTable(std::size_t bytes) {
    std::size_t count = 1;
    while (count * 2 * sizeof(TableEntry) <= bytes) {
        count *= 2;
    }
    if (count * sizeof(TableEntry) <= bytes) {
        entries_.resize(count);
        mask_ = count - 1;
    }
}

const TableEntry* TranspositionTable::Probe(std::uint64_t key) const {
    if (entries_.empty()) {
        return nullptr;
    }
    const TableEntry& e = entries_[key & mask_];
    return e.bound != Bound::None && e.key == key ? &e : nullptr;
}

void TranspositionTable::Store(std::uint64_t key, int score, int move, int depth, Bound bound) {
    if (entries_.empty()) {
        return;
    }
    TableEntry& e = entries_[key & mask_];
    if (e.bound != Bound::None && e.key != key && e.depth > depth + 2) {
        return;
    }
    if (e.key == key && e.depth > depth && bound != Bound::Exact) {
        return;
    }
    e.key = key;
    e.score = score;
    e.move = static_cast<std::int16_t>(move);
    e.depth = static_cast<std::int8_t>(depth);
    e.bound = bound;
}

} // namespace search
