// Named pools of fixed-size elements. A pool that allows thread stocks
// serves Alloc and Free from the calling thread's stock of its slots.
#include <cstddef>

#include "element_slot_cache.h"
#include "osl/kernel/interlocked.h"
#include "release_batch.h"
#include "ze_pool.h"

namespace {

int NormalObjectSize(int objSize) {
    return objSize < 1 ? 32 : (objSize + 3) / 4 * 4;
}

// Whether a slot given back may go into a thread's stock: a slot that is
// already free, or no slot of the pool, goes to the chain, which leaves it
// alone.
bool Stockable(const Ze_ObjBufPool& pool, Ze_ObjBufData* slot) {
    return osl::InterlockedRead(&slot->refCount) >= 0 && pool.Contains(slot);
}

// Slots given back at once from this many on skip the thread's stock.
constexpr int kDirectBatch = ze_slot_stock::kMaxStock / 2;
// Slots taken at once from this many on skip the thread's stock.
constexpr int kDirectTake = 8;

}  // namespace

Ze_ObjBufPool::Ze_ObjBufPool(const char* name, int objSize, int perBlock)
    : Ze_PoolChain(sizeof(Ze_ObjBufData) + static_cast<std::size_t>(NormalObjectSize(objSize)), perBlock,
                   offsetof(Ze_ObjBufData, refCount), offsetof(Ze_ObjBufData, chunkNumber), FreshSlots::Zero),
      m_name{},
      m_objSize(NormalObjectSize(objSize)) {
    for (std::size_t i = 0; name && name[i] && i < sizeof(m_name) - 1; ++i)
        m_name[i] = name[i];
}

Ze_ObjBufPool::~Ze_ObjBufPool() {
    FreeAll();
}

Ze_ObjBufData* Ze_ObjBufPool::Alloc() {
    if (m_threadStocks)
        if (ze_slot_stock::Stock* stock = ze_element_cache::StockFor(*this))
            return ze_slot_stock::Take<Ze_ObjBufData>(*stock);
    return static_cast<Ze_ObjBufData*>(TakeSlot());
}

int Ze_ObjBufPool::AllocSlots(Ze_ObjBufData** slots, int n) {
    if (n <= 0)
        return 0;
    // A batch of this size costs one lock taken straight from the chunks.
    if (m_threadStocks && n < kDirectTake)
        if (ze_slot_stock::Stock* stock = ze_element_cache::StockFor(*this))
            return ze_slot_stock::TakeMany<Ze_ObjBufData>(*stock, slots, n);
    return TakeSlots(reinterpret_cast<void**>(slots), n);
}

void Ze_ObjBufPool::Free(Ze_ObjBufData* slot) {
    if (!slot)
        return;
    if (ze_release_batch::Pending* released = m_threadStocks ? ze_release_batch::ListForElements(*this) : nullptr) {
        ze_release_batch::Collect(*released, slot);
        return;
    }
    ze_slot_stock::Stock* stock = m_threadStocks ? ze_element_cache::StockFor(*this) : nullptr;
    if (stock && Stockable(*this, slot))
        ze_slot_stock::Give(*stock, slot);
    else
        GiveSlot(slot);
}

void Ze_ObjBufPool::FreeSlots(void* const* slots, int n) {
    if (ze_release_batch::Pending* released =
            m_threadStocks && n > 0 ? ze_release_batch::ListForElements(*this) : nullptr) {
        // A batch as large as the open release batch's list goes back at
        // once, under one lock, rather than being copied into the list.
        if (n >= ze_release_batch::kBatch) {
            GiveSlots(slots, n);
            return;
        }
        for (int i = 0; i < n; ++i)
            if (slots[i])
                ze_release_batch::Collect(*released, slots[i]);
        return;
    }
    // A batch as large as a refill goes straight back to the chunks under
    // one lock: through the stock each slot would be checked, kept and
    // handed on to the pool again a half stock later.
    ze_slot_stock::Stock* stock =
        m_threadStocks && n > 0 && n < kDirectBatch ? ze_element_cache::StockFor(*this) : nullptr;
    if (!stock) {
        GiveSlots(slots, n);
        return;
    }
    for (int i = 0; i < n; ++i) {
        auto* slot = static_cast<Ze_ObjBufData*>(slots[i]);
        if (slot && Stockable(*this, slot))
            ze_slot_stock::Give(*stock, slot);  // others the chain would leave alone
    }
}
