// Fresh slots of one element pool taken a batch at a time, for code that
// builds many elements in a row (a dataset row's cells): one trip to the
// thread's stock per batch instead of one per element. Slots still unused
// when the batch goes are given back to the pool.
#pragma once

#include "ze_pool.h"

class Ze_ObjSlotBatch {
public:
    static constexpr int kSize = 16;

    explicit Ze_ObjSlotBatch(Ze_ObjBufPool& pool) noexcept : m_pool(pool) {}
    ~Ze_ObjSlotBatch() { m_pool.FreeSlots(reinterpret_cast<void* const*>(m_slots + m_next), m_count - m_next); }
    Ze_ObjSlotBatch(const Ze_ObjSlotBatch&) = delete;
    Ze_ObjSlotBatch& operator=(const Ze_ObjSlotBatch&) = delete;

    // A slot as Ze_ObjBufPool::Alloc gives it (count 1, element bytes
    // untouched); an empty batch takes up to `wanted` more (at most kSize),
    // the caller's guess of how many it still needs. Null when no memory
    // is left.
    Ze_ObjBufData* Take(int wanted) {
        if (m_next == m_count) {
            m_next = 0;
            m_count = m_pool.AllocSlots(m_slots, wanted < 1 ? 1 : wanted > kSize ? kSize : wanted);
            if (m_count == 0)
                return nullptr;
        }
        return m_slots[m_next++];
    }

private:
    Ze_ObjBufPool& m_pool;
    int m_next = 0;
    int m_count = 0;
    Ze_ObjBufData* m_slots[kSize];
};
