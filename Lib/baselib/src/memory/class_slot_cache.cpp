// The per-thread stocks of class blocks (class_slot_cache.h).
#include "class_slot_cache.h"

#include <cstring>

#include "osl/kernel/interlocked.h"

namespace {

constexpr int kMaxStock = 64;
constexpr int kStockBytes = 16384;
constexpr int kMinStock = 2;

struct Stock {
    Ze_BufferPool* pool;
    int limit;
    int count;
    // Free blocks, the most recently given back last; each has refCount -1,
    // so a second give-back of one is seen and ignored.
    void* slots[kMaxStock];
};

Ze_BufferData* BlockAt(const Stock& stock, int i) {
    return static_cast<Ze_BufferData*>(stock.slots[i]);
}

// Gives the n oldest blocks of the stock back to its pool under one lock.
void GiveBackOldest(Stock& stock, int n) {
    for (int i = 0; i < n; ++i)
        osl::InterlockedWrite(&BlockAt(stock, i)->refCount, 0);  // counted, so the pool takes it
    stock.pool->GiveSlots(stock.slots, n);
    stock.count -= n;
    std::memmove(stock.slots, stock.slots + n, static_cast<std::size_t>(stock.count) * sizeof(void*));
}

struct ThreadStocks {
    Stock stocks[ze_class_cache::kClasses];

    ThreadStocks() = default;
    ThreadStocks(const ThreadStocks&) = delete;
    ThreadStocks& operator=(const ThreadStocks&) = delete;
    // At thread end: everything still in stock goes back to its pool.
    ~ThreadStocks();
};

// The calling thread's stocks, reached with one load: null until the thread
// first uses them, and again once they have been handed back at its end
// (t_closed then says so). One word each of static thread storage, so the
// initial-exec model is safe and needs no call to find them.
__attribute__((tls_model("initial-exec"))) thread_local ThreadStocks* t_stocks = nullptr;
__attribute__((tls_model("initial-exec"))) thread_local bool t_closed = false;

ThreadStocks::~ThreadStocks() {
    for (Stock& stock : stocks)
        if (stock.pool && stock.count > 0)
            GiveBackOldest(stock, stock.count);
    t_stocks = nullptr;
    t_closed = true;
}

// The thread's stocks, or null once they are handed back: the pools then
// serve the thread directly.
ThreadStocks* Stocks() {
    if (t_stocks)
        return t_stocks;
    if (t_closed)
        return nullptr;
    static thread_local ThreadStocks owned;
    t_stocks = &owned;
    return t_stocks;
}

Stock& StockOf(ThreadStocks& mine, Ze_BufferPool& pool, int index) {
    Stock& stock = mine.stocks[index];
    if (!stock.pool) {
        const int bySize = kStockBytes / pool.GetAllocSize();
        stock.limit = bySize < kMinStock ? kMinStock : bySize > kMaxStock ? kMaxStock : bySize;
        stock.pool = &pool;
    }
    return stock;
}

}  // namespace

namespace ze_class_cache {

Ze_BufferData* Take(Ze_BufferPool& pool, int index) {
    ThreadStocks* mine = Stocks();
    if (index < 0 || index >= kClasses || !mine)
        return pool.Alloc();
    Stock& stock = StockOf(*mine, pool, index);
    if (stock.count == 0) {
        stock.count = pool.TakeSlots(stock.slots, stock.limit / 2);
        for (int i = 0; i < stock.count; ++i)
            osl::InterlockedWrite(&BlockAt(stock, i)->refCount, -1);
        if (stock.count == 0)
            return nullptr;
    }
    Ze_BufferData* block = BlockAt(stock, --stock.count);
    block->capacity = pool.GetAllocSize();
    block->length = 0;
    osl::InterlockedWrite(&block->refCount, 1);
    return block;
}

void Give(Ze_BufferPool& pool, int index, Ze_BufferData* block) {
    if (!block)
        return;
    ThreadStocks* mine = Stocks();
    if (index < 0 || index >= kClasses || !mine || osl::InterlockedRead(&block->refCount) < 0 ||
        !pool.Contains(block)) {
        pool.Free(block);
        return;
    }
    Stock& stock = StockOf(*mine, pool, index);
    if (stock.count == stock.limit)
        GiveBackOldest(stock, stock.limit / 2);
    osl::InterlockedWrite(&block->refCount, -1);
    stock.slots[stock.count++] = block;
}

}  // namespace ze_class_cache
