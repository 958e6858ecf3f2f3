#pragma once

#include "transposition_table.h"

#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <utility>

// A transposition table that an owner (the game's search worker, the brain) keeps from one
// search to the next and lends to one search at a time. A search stopped by its owner may
// still be finishing on its thread when the next one starts; the next one borrows the
// table only once the stopped one has let it go, so two searches never share it. A search
// stopped while it waits gives up waiting (and searches with a fresh table), so that a
// stopped search never waits behind a later one. To forget what the searches learned, the
// owner starts a new KeptTable; a search still holding the old one keeps it alive (share it
// by std::shared_ptr) and finishes alone.
//
//     auto kept = std::make_shared<search::KeptTable>();
//     std::jthread([kept, limits](std::stop_token stop) mutable {
//         const search::KeptTable::Lease lease = kept->Borrow(stop);
//         limits.table = lease.Table();
//         search::ChooseMove(position, level, limits, stop, seed);
//     });
namespace search {

class KeptTable {
public:
    // The table, for as long as the lease lives.
    class Lease {
    public:
        Lease() = default;
        explicit Lease(KeptTable* owner) : owner_(owner) {}
        Lease(Lease&& other) noexcept : owner_(std::exchange(other.owner_, nullptr)) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (owner_ != nullptr) {
                owner_->GiveBack();
            }
        }
        // nullptr when the table could not be borrowed.
        TranspositionTable* Table() const { return owner_ != nullptr ? &owner_->table_ : nullptr; }

    private:
        KeptTable* owner_ = nullptr;
    };

    // Waits for the search holding the table, if any, to let it go; an empty lease when
    // `stop` is requested before it does.
    Lease Borrow(std::stop_token stop = {}) {
        std::unique_lock lock(mutex_);
        if (!returned_.wait(lock, std::move(stop), [this] { return !lent_; })) {
            return Lease();
        }
        lent_ = true;
        return Lease(this);
    }
    // The table if no search holds it, or an empty lease.
    Lease TryBorrow() {
        const std::lock_guard lock(mutex_);
        if (lent_) {
            return Lease();
        }
        lent_ = true;
        return Lease(this);
    }

private:
    void GiveBack() {
        {
            const std::lock_guard lock(mutex_);
            lent_ = false;
        }
        returned_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable_any returned_;
    bool lent_ = false;
    // Sized by the first search that uses it (Limits::memoryBytes).
    TranspositionTable table_{0};
};

} // namespace search
