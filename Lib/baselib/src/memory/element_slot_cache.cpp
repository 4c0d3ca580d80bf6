// The per-thread stocks of element pool slots (element_slot_cache.h).
#include "element_slot_cache.h"

#include "thread_stocks.h"

namespace ze_element_cache {

// Looks through the thread's stocks for the one tied to this pool; on null, Ze_ObjBufPool works on
// its chunks directly.
ze_slot_stock::Stock* StockFor(Ze_ObjBufPool& pool) {
    ze_thread_stocks::ThreadStocks* mine = ze_thread_stocks::Current();
    if (!mine)
        return nullptr;
    for (ze_slot_stock::Stock& stock : mine->elements) {
        if (stock.pool == &pool)
            return &stock;
        // Entries are bound from the front, so an unbound one ends the search.
        if (!stock.pool) {
            ze_slot_stock::Bind(stock, pool, sizeof(Ze_ObjBufData) + static_cast<std::size_t>(pool.GetObjectSize()));
            return &stock;
        }
    }
    return nullptr;
}

}  // namespace ze_element_cache
