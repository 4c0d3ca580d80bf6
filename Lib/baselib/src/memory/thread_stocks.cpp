// The per-thread stocks of pool slots (thread_stocks.h).
#include "thread_stocks.h"

namespace ze_thread_stocks {

__attribute__((tls_model("initial-exec"))) thread_local ThreadStocks* t_stocks = nullptr;

namespace {
__attribute__((tls_model("initial-exec"))) thread_local bool t_closed = false;
}  // namespace

ThreadStocks::~ThreadStocks() {
    using ze_slot_stock::GiveBackOldest;
    ze_release_batch::GiveAll(released);
    for (ze_slot_stock::Stock& stock : classes)
        if (stock.pool && stock.count > 0)
            GiveBackOldest<Ze_BufferData>(stock, stock.count);
    for (ze_slot_stock::Stock& stock : elements)
        if (stock.pool && stock.count > 0)
            GiveBackOldest<Ze_ObjBufData>(stock, stock.count);
    t_stocks = nullptr;
    // Stays set for the rest of the thread, so that a thread-local destructor running later gets
    // null from Open instead of the destroyed stocks.
    t_closed = true;
}

ThreadStocks* Open() {
    if (t_stocks)
        return t_stocks;
    if (t_closed)
        return nullptr;
    // Constructed when a thread first gets here, which also registers its destructor for thread
    // end. Threads that never use pools pay for neither.
    static thread_local ThreadStocks owned;
    t_stocks = &owned;
    return t_stocks;
}

}  // namespace ze_thread_stocks
