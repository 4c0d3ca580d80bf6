// One thread's stock of free slots of one pool, shared by the stocks of the
// size-class pools and of the element pools.
//
// The thread takes from its stock without a lock, refills it with half a
// stock's worth of slots under one lock of the pool, and when the stock is
// full gives the older half back under one lock. A stock holds at most 64
// slots and 16 KiB (at least 2 slots). Slots in a stock count as used by
// their chunks and have their count word at -1, so that a second give-back
// of one is seen and ignored. Slot is Ze_BufferData or Ze_ObjBufData: both
// keep their count in refCount.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "osl/kernel/interlocked.h"
#include "ze_pool.h"

namespace ze_slot_stock {

inline constexpr int kMaxStock = 64;
inline constexpr int kStockBytes = 16384;
inline constexpr int kMinStock = 2;

struct Stock {
    Ze_PoolChain* pool = nullptr;  // null: the stock is not tied to a pool yet
    int limit = 0;
    int count = 0;
    // Free slots, the most recently given back last.
    void* slots[kMaxStock];
};

// Ties an unused stock to a pool whose slots take slotBytes each.
inline void Bind(Stock& stock, Ze_PoolChain& pool, std::size_t slotBytes) {
    const std::size_t bySize = kStockBytes / (slotBytes < 1 ? 1 : slotBytes);
    stock.limit = bySize < kMinStock ? kMinStock : bySize > kMaxStock ? kMaxStock : static_cast<int>(bySize);
    stock.count = 0;
    stock.pool = &pool;
}

template <class Slot>
Slot* At(const Stock& stock, int i) {
    return static_cast<Slot*>(stock.slots[i]);
}

// Gives the n oldest slots of the stock back to its pool under one lock.
template <class Slot>
void GiveBackOldest(Stock& stock, int n) {
    for (int i = 0; i < n; ++i)
        osl::InterlockedWrite(&At<Slot>(stock, i)->refCount, 0);  // counted, so the pool takes it
    stock.pool->GiveSlots(stock.slots, n);
    stock.count -= n;
    std::memmove(stock.slots, stock.slots + n, static_cast<std::size_t>(stock.count) * sizeof(void*));
}

// Fills an empty stock with half a stock's worth of slots under one lock
// of the pool; false when the pool has no memory left.
// Out of line, so that taking from a stocked slot stays a short path.
template <class Slot>
[[gnu::noinline]] bool Refill(Stock& stock) {
    stock.count = stock.pool->TakeSlots(stock.slots, stock.limit / 2);
    for (int i = 0; i < stock.count; ++i)
        osl::InterlockedWrite(&At<Slot>(stock, i)->refCount, -1);
    // Handed out in the pool's order, lowest address first.
    std::reverse(stock.slots, stock.slots + stock.count);
    return stock.count > 0;
}

// A slot with its count at 1, or null when the pool has no memory left.
template <class Slot>
Slot* Take(Stock& stock) {
    if (stock.count == 0 && !Refill<Slot>(stock))
        return nullptr;
    Slot* slot = At<Slot>(stock, --stock.count);
    osl::InterlockedWrite(&slot->refCount, 1);
    return slot;
}

// Up to n slots as Take gives them, in the order Take would; returns how
// many (fewer only when the pool has no memory left).
template <class Slot>
int TakeMany(Stock& stock, Slot** out, int n) {
    int taken = 0;
    while (taken < n && (stock.count > 0 || Refill<Slot>(stock))) {
        const int run = std::min(stock.count, n - taken);
        for (int i = 0; i < run; ++i) {
            Slot* slot = At<Slot>(stock, --stock.count);
            osl::InterlockedWrite(&slot->refCount, 1);
            out[taken++] = slot;
        }
    }
    return taken;
}

// Keeps a slot of the stock's pool that is not free yet; a full stock
// first gives its older half back.
template <class Slot>
void Give(Stock& stock, Slot* slot) {
    if (stock.count == stock.limit)
        GiveBackOldest<Slot>(stock, stock.limit / 2);
    osl::InterlockedWrite(&slot->refCount, -1);
    stock.slots[stock.count++] = slot;
}

}  // namespace ze_slot_stock
