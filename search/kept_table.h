#pragma once

#include "transposition_table.h"

#include <mutex>
#include <utility>

// A transposition table that an owner (the game's search worker, the brain) keeps from one
// search to the next and lends to one search at a time. A search stopped by its owner may
// still be finishing on its thread when the next one starts; the next one borrows the
// table only once the stopped one has let it go, so two searches never share it. To
// forget what the searches learned, the owner starts a new KeptTable; a search still
// holding the old one keeps it alive (share it by std::shared_ptr) and finishes alone.
//
//     auto kept = std::make_shared<search::KeptTable>();
//     std::jthread([kept, limits] () mutable {
//         const search::KeptTable::Lease lease = kept->Borrow();
//         limits.table = lease.Table();
//         search::ChooseMove(position, level, limits, stop, seed);
//     });
namespace search {

class KeptTable {
public:
    // The table, for as long as the lease lives.
    class Lease {
    public:
        explicit Lease(std::unique_lock<std::mutex> lock, TranspositionTable* table)
            : lock_(std::move(lock)), table_(table) {}
        // nullptr when the table could not be borrowed.
        TranspositionTable* Table() const { return table_; }

    private:
        std::unique_lock<std::mutex> lock_;
        TranspositionTable* table_;
    };

    // Waits for the search holding the table, if any, to let it go.
    Lease Borrow() { return Lease(std::unique_lock(mutex_), &table_); }
    // The table if no search holds it, or an empty lease.
    Lease TryBorrow() {
        std::unique_lock lock(mutex_, std::try_to_lock);
        TranspositionTable* table = lock.owns_lock() ? &table_ : nullptr;
        return Lease(std::move(lock), table);
    }

private:
    std::mutex mutex_;
    // Sized by the first search that uses it (Limits::memoryBytes).
    TranspositionTable table_{0};
};

} // namespace search
