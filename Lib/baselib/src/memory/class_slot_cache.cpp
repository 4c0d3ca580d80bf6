// The per-thread stocks of class blocks (class_slot_cache.h).
#include "class_slot_cache.h"

#include "osl/kernel/interlocked.h"
#include "release_batch.h"

namespace {

// Serves class blocks from the calling thread's stock and goes to the pool itself when the index
// is out of range or the thread has no stocks. A stock is tied to the first pool passed for its
// index and not compared later, so an index must keep to one pool.
ze_slot_stock::Stock& StockOf(ze_thread_stocks::ThreadStocks& mine, Ze_BufferPool& pool, int index) {
    ze_slot_stock::Stock& stock = mine.classes[index];
    if (!stock.pool)
        ze_slot_stock::Bind(stock, pool, static_cast<std::size_t>(pool.GetAllocSize()));
    return stock;
}

}  // namespace

namespace ze_class_cache {

Ze_BufferData* Take(Ze_BufferPool& pool, int index) {
    ze_thread_stocks::ThreadStocks* mine = ze_thread_stocks::Current();
    if (index < 0 || index >= kClasses || !mine)
        return pool.Alloc();
    Ze_BufferData* block = ze_slot_stock::Take<Ze_BufferData>(StockOf(*mine, pool, index));
    if (block) {
        block->capacity = pool.GetAllocSize();
        block->length = 0;
    }
    return block;
}

void Give(Ze_BufferPool& pool, int index, Ze_BufferData* block) {
    if (!block)
        return;
    if (index < 0 || index >= kClasses) {
        pool.Free(block);
        return;
    }
    // Must follow the range check: the index picks the batch's list unchecked.
    if (CollectIntoOpenBatch(pool, index, block))
        return;
    ze_thread_stocks::ThreadStocks* mine = ze_thread_stocks::Current();
    // A negative count marks a free block; stocked again, it could be handed out twice.
    if (!mine || osl::InterlockedRead(&block->refCount) < 0 || !pool.Contains(block)) {
        pool.Free(block);
        return;
    }
    ze_slot_stock::Give(StockOf(*mine, pool, index), block);
}

}  // namespace ze_class_cache
