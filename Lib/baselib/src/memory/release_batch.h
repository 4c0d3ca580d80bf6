// The thread's open release batch (ze_release_batch.h): slots collected per
// size class and per element pool, each list given back under one lock of
// its pool when it is full or the batch closes.
#pragma once

#include "ze_pool.h"

namespace ze_release_batch {

inline constexpr int kBatch = 64;
inline constexpr int kClasses = 9;
inline constexpr int kElementPools = 8;

struct Pending {
    Ze_PoolChain* pool = nullptr;
    int count = 0;
    void* slots[kBatch];
};

struct Batches {
    int depth = 0;  // open instances; collecting while above 0
    Pending classes[kClasses];
    Pending elements[kElementPools];
};

// Gives every collected slot back to its pool; the element lists are free
// for other pools afterwards.
void GiveAll(Batches& batches) noexcept;

// The open batch's list for slots of an element pool (bound to it on first
// use); null when no batch is open on this thread or no list is left for
// another element pool: the caller then frees as usual. Class blocks go to
// the batch's list of their class (class_slot_cache.cpp).
Pending* ListForElements(Ze_PoolChain& pool) noexcept;

// Gives a full list back, then collects the slot into it. Out of line, so
// that collecting into a list with room needs no call.
void GiveBackAndCollect(Pending& pending, void* slot) noexcept;

// Collects a slot; a full list is given back first.
inline void Collect(Pending& pending, void* slot) noexcept {
    if (pending.count == kBatch) {
        GiveBackAndCollect(pending, slot);
        return;
    }
    pending.slots[pending.count++] = slot;
}

}  // namespace ze_release_batch
