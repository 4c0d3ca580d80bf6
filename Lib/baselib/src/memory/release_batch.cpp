// Release batches (ze_release_batch.h, release_batch.h). The batches live
// in the thread's stocks, reached through one thread-local word.
#include "release_batch.h"

#include "thread_stocks.h"
#include "ze_release_batch.h"

namespace ze_release_batch {
namespace {

void GiveBack(Pending& pending) noexcept {
    if (pending.count > 0)
        pending.pool->GiveSlots(pending.slots, pending.count);
    pending.count = 0;
}

}  // namespace

void GiveBackAndCollect(Pending& pending, void* slot) noexcept {
    GiveBack(pending);
    pending.slots[pending.count++] = slot;
}

// The class lists keep their pool between batches. Only the element lists are unbound, so that the
// next batch can tie them to other pools.
void GiveAll(Batches& batches) noexcept {
    for (Pending& pending : batches.classes)
        GiveBack(pending);
    for (Pending& pending : batches.elements) {
        GiveBack(pending);
        pending.pool = nullptr;
    }
}

Pending* ListForElements(Ze_PoolChain& pool) noexcept {
    Batches* batches = ze_thread_stocks::OpenBatches();
    if (!batches)
        return nullptr;
    // Lists are bound front to back and unbound together in GiveAll, so no bound list lies behind
    // an unbound one and a pool never gets two.
    for (Pending& pending : batches->elements) {
        if (pending.pool == &pool || pending.pool == nullptr) {
            pending.pool = &pool;
            return &pending;
        }
    }
    return nullptr;
}

}  // namespace ze_release_batch

Ze_ReleaseBatch::Ze_ReleaseBatch() noexcept : m_counted(false) {
    if (ze_thread_stocks::ThreadStocks* mine = ze_thread_stocks::Current()) {
        ++mine->released.depth;
        // Remembers that this instance raised the depth; Current() gives null once the thread's
        // stocks are handed back.
        m_counted = true;
    }
}

Ze_ReleaseBatch::~Ze_ReleaseBatch() {
    // Read directly, since Current() could create stocks just to close a batch. Only the outermost
    // instance, bringing depth to 0, gives the slots back.
    ze_thread_stocks::ThreadStocks* mine = ze_thread_stocks::t_stocks;
    if (!m_counted || !mine || --mine->released.depth > 0)
        return;
    ze_release_batch::GiveAll(mine->released);
}
