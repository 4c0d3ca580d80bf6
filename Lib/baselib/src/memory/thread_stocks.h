// The calling thread's stocks of pool slots (slot_stock.h): one per size
// class and a few for the element pools that allow them.
//
// They are made when the thread first uses them and handed back to their
// pools when it ends; from then on the thread is served by the pools
// directly. Reaching them is one load of a thread-local word.
#pragma once

#include "release_batch.h"
#include "slot_stock.h"

namespace ze_thread_stocks {

// The size classes a thread keeps stocks for (indexes 0 .. kClasses - 1).
inline constexpr int kClasses = 9;
// Element pools a thread keeps stocks for at once; others serve it directly.
inline constexpr int kElementPools = 8;
static_assert(kClasses == ze_release_batch::kClasses, "every class has a release list");

struct ThreadStocks {
    ze_slot_stock::Stock classes[kClasses];
    ze_slot_stock::Stock elements[kElementPools];
    // Slots freed while a release batch is open (ze_release_batch.h).
    ze_release_batch::Batches released;

    ThreadStocks() = default;
    ThreadStocks(const ThreadStocks&) = delete;
    ThreadStocks& operator=(const ThreadStocks&) = delete;
    // At thread end: everything still in stock goes back to its pool.
    ~ThreadStocks();
};

// One word each of static thread storage, so the initial-exec model is safe
// and needs no call to find them: null until the thread first uses its
// stocks, and again once they are handed back (t_closed then says so).
extern __attribute__((tls_model("initial-exec"))) thread_local ThreadStocks* t_stocks;

// Makes the thread's stocks on first use; null once they are handed back.
ThreadStocks* Open();

inline ThreadStocks* Current() {
    ThreadStocks* mine = t_stocks;
    return mine ? mine : Open();
}

// The calling thread's open release batch, or null when none is open.
inline ze_release_batch::Batches* OpenBatches() noexcept {
    ThreadStocks* mine = t_stocks;
    return mine && mine->released.depth > 0 ? &mine->released : nullptr;
}

}  // namespace ze_thread_stocks
