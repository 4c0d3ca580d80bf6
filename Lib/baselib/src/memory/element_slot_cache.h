// Each thread's own stocks of slots of the element pools that allow them
// (Ze_ObjBufPool::UseThreadStocks): records, values and the like are made
// and freed by the million when a dataset loads and goes, and going to the
// pool for each costs its lock twice per element. A thread keeps a stock
// for each of the first few such pools it uses (thread_stocks.h).
#pragma once

#include "slot_stock.h"
#include "ze_pool.h"

namespace ze_element_cache {

// The calling thread's stock for the pool, tied to it on first use; null
// when the thread keeps stocks for as many other pools already or has
// handed its stocks back.
ze_slot_stock::Stock* StockFor(Ze_ObjBufPool& pool);

}  // namespace ze_element_cache
