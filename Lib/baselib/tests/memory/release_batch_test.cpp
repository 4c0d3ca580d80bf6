// Release batches: slots freed while one is open stay counted as used until
// the outermost batch closes, then all go back (more than one list's worth
// included); twice-freed and foreign slots are still left alone; pools
// without thread stocks are served at once; what is taken afterwards is
// handed out once each.
//
// The pools are the tests' own, so they are used on threads of the tests'
// own (no stock of the calling thread outlives a pool).
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "ze_pool.h"
#include "ze_release_batch.h"

namespace {

struct TestPool : Ze_ObjBufPool {
    TestPool(bool stocked, int perChunk) : Ze_ObjBufPool("Batched", 40, perChunk) {
        if (stocked)
            UseThreadStocks();
    }
};

std::vector<Ze_ObjBufData*> TakeSome(Ze_ObjBufPool& pool, int n) {
    std::vector<Ze_ObjBufData*> slots;
    for (int i = 0; i < n; ++i)
        slots.push_back(pool.Alloc());
    return slots;
}

bool Distinct(std::vector<Ze_ObjBufData*> slots) {
    std::sort(slots.begin(), slots.end());
    return std::adjacent_find(slots.begin(), slots.end()) == slots.end();
}

void FreeAll(Ze_ObjBufPool& pool, const std::vector<Ze_ObjBufData*>& slots) {
    for (Ze_ObjBufData* slot : slots) {
        slot->refCount = 0;  // as a release to 0 leaves it
        pool.Free(slot);
    }
}

TEST(ReleaseBatch, SlotsGoBackWhenTheOutermostBatchCloses) {
    TestPool pool(true, 16);
    std::thread([&] {
        const std::vector<Ze_ObjBufData*> slots = TakeSome(pool, 150);  // more than two lists
        const int usedBefore = pool.CountUsedSlots();
        int usedOpen = 0;
        {
            Ze_ReleaseBatch outer;
            {
                Ze_ReleaseBatch inner;
                FreeAll(pool, slots);
            }
            usedOpen = pool.CountUsedSlots();
            pool.Free(slots[0]);  // twice: left alone
        }
        // Open, full lists went back; the rest waited for the outer batch.
        EXPECT_LT(usedOpen, usedBefore);
        EXPECT_GE(usedOpen, usedBefore - 150 + 150 % 64);
        EXPECT_EQ(pool.CountUsedSlots(), usedBefore - 150);
        const std::vector<Ze_ObjBufData*> again = TakeSome(pool, 300);
        EXPECT_TRUE(Distinct(again));
        FreeAll(pool, again);
    }).join();
    EXPECT_EQ(pool.CountUsedSlots(), 0);  // the stock went back at the thread's end
}

TEST(ReleaseBatch, BatchesOfSlotsAndForeignAddressesAreHandledAsWithoutOne) {
    for (const bool stocked : {true, false}) {
        TestPool pool(stocked, 8);
        std::thread([&] {
            std::vector<Ze_ObjBufData*> slots = TakeSome(pool, 40);
            const int usedBefore = pool.CountUsedSlots();
            alignas(16) unsigned char foreign[64] = {};
            std::vector<void*> freed;
            for (Ze_ObjBufData* slot : slots) {
                slot->refCount = 0;
                freed.push_back(slot);
            }
            freed.push_back(nullptr);
            freed.push_back(foreign + 16);
            {
                Ze_ReleaseBatch batch;
                pool.FreeSlots(freed.data(), static_cast<int>(freed.size()));
                pool.FreeSlots(freed.data(), 3);  // twice
                EXPECT_EQ(pool.CountUsedSlots(), stocked ? usedBefore : 0);  // unstocked: at once
            }
            EXPECT_EQ(pool.CountUsedSlots(), usedBefore - 40) << stocked;
            std::vector<Ze_ObjBufData*> taken(80);
            ASSERT_EQ(pool.AllocSlots(taken.data(), 80), 80);
            EXPECT_TRUE(Distinct(taken)) << stocked;
            FreeAll(pool, taken);
        }).join();
        EXPECT_EQ(pool.CountUsedSlots(), 0);
    }
}

TEST(ReleaseBatch, ClassBlocksFreedInABatchAreHandedOutOnceEach) {
    std::thread([] {
        std::vector<Ze_BufferData*> blocks;
        {
            Ze_ReleaseBatch batch;
            for (int i = 0; i < 200; ++i)
                blocks.push_back(Ze_BufferPool::AllocBuffer(20 + i % 3 * 40));
            for (Ze_BufferData* block : blocks)
                Ze_BufferPool::FreeBuffer(block);
            Ze_BufferPool::FreeBuffer(blocks[5]);  // twice: left alone
        }
        std::vector<Ze_BufferData*> again;
        for (int i = 0; i < 400; ++i)
            again.push_back(Ze_BufferPool::AllocBuffer(20));
        std::sort(again.begin(), again.end());
        EXPECT_EQ(std::adjacent_find(again.begin(), again.end()), again.end());
        for (Ze_BufferData* block : again)
            Ze_BufferPool::FreeBuffer(block);
    }).join();
}

}  // namespace
