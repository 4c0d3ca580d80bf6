// Each thread's own stock of blocks of the size-class pools.
//
// Strings, buffers and list arrays take and give back class blocks all the
// time; going to the pool for each costs its lock twice per block. A thread
// keeps a small stock per class instead (slot_stock.h, thread_stocks.h):
// it takes from the stock without a lock and goes to the pool once per half
// stock. Blocks in a stock count as used by their chunks, so a chunk is
// given back once the stocks no longer hold any of its blocks.
#pragma once

#include "thread_stocks.h"
#include "ze_pool.h"

namespace ze_class_cache {

// The classes a thread keeps stocks for (indexes 0 .. kClasses - 1).
inline constexpr int kClasses = ze_thread_stocks::kClasses;

// A block of the pool of class `index`: {refCount 1, capacity the block
// size, length 0}; null when no memory is left.
[[nodiscard]] Ze_BufferData* Take(Ze_BufferPool& pool, int index);
// Returns a block of that class, as Ze_BufferPool::Free does: a block that
// is already free or no slot of the pool is left alone.
void Give(Ze_BufferPool& pool, int index, Ze_BufferData* block);

// While a release batch is open on the thread, collects a block of class
// index (0 .. kClasses - 1) into it and returns true; else false, and the
// block is the caller's still.
inline bool CollectIntoOpenBatch(Ze_BufferPool& pool, int index, Ze_BufferData* block) noexcept {
    ze_release_batch::Batches* open = ze_thread_stocks::OpenBatches();
    if (!open)
        return false;
    ze_release_batch::Pending& released = open->classes[index];
    released.pool = &pool;
    ze_release_batch::Collect(released, block);
    return true;
}

}  // namespace ze_class_cache
