#include "transposition_table.h"

#include <algorithm>

namespace search {

namespace {

// The most entries within `bytes`: a power of two, or none.
std::size_t EntriesWithin(std::size_t bytes) {
    if (bytes < sizeof(TableEntry)) {
        return 0;
    }
    std::size_t count = 1;
    while (count * 2 * sizeof(TableEntry) <= bytes) {
        count *= 2;
    }
    return count;
}

std::uint8_t Info(Bound bound, int generation) {
    return static_cast<std::uint8_t>(generation << 2 | static_cast<int>(bound));
}

} // namespace

TranspositionTable::TranspositionTable(std::size_t bytes) {
    Resize(bytes);
}

void TranspositionTable::Resize(std::size_t bytes) {
    const std::size_t count = EntriesWithin(bytes);
    if (count != entries_.size()) {
        // A new vector rather than resize(): the old entries would have to be cleared too.
        entries_ = std::vector<TableEntry>(count);
        mask_ = count == 0 ? 0 : count - 1;
        generation_ = 0;
        empty_ = true;
    }
}

void TranspositionTable::Clear() {
    if (!empty_) {
        std::fill(entries_.begin(), entries_.end(), TableEntry{});
        empty_ = true;
    }
    generation_ = 0;
}

void TranspositionTable::BeginSearch(std::uint64_t rules) {
    if (rules != rules_) {
        Clear();
        rules_ = rules;
    }
    if (++generation_ == Generations) {
        // The numbers go round: every entry becomes older than the searches to come.
        for (TableEntry& e : entries_) {
            e.info = Info(e.Kind(), 0);
        }
        generation_ = 1;
    }
}

const TableEntry* TranspositionTable::Probe(std::uint64_t key) const {
    if (entries_.empty()) {
        return nullptr;
    }
    const TableEntry& e = entries_[key & mask_];
    return e.Kind() != Bound::None && e.key == key ? &e : nullptr;
}

void TranspositionTable::Store(std::uint64_t key, int score, int move, int depth, Bound bound) {
    if (entries_.empty()) {
        return;
    }
    TableEntry& e = entries_[key & mask_];
    const bool current = e.Kind() != Bound::None && e.Generation() == generation_;
    if (current && e.key != key && e.depth > depth + 2) {
        return;
    }
    if (e.key == key && e.Kind() != Bound::None && e.depth > depth && bound != Bound::Exact) {
        // The deeper result stays, and counts as this search's from now on.
        e.info = Info(e.Kind(), generation_);
        return;
    }
    empty_ = false;
    e.key = key;
    e.score = score;
    e.move = static_cast<std::int16_t>(move);
    e.depth = static_cast<std::int8_t>(depth);
    e.info = Info(bound, generation_);
}

} // namespace search
