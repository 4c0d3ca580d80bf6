// Element pools that allow thread stocks: slots taken and given back on
// many threads (one by one and in batches) never alias, fresh slots still
// start zero, foreign and twice-given slots are left alone, and whatever a
// thread still holds goes back to the pool when the thread ends; slots
// taken a batch at a time are distinct and a batch gives back the ones it
// did not hand out.
//
// Only the tests' own threads use the stocked pools, so that no stock of
// the calling thread outlives a pool.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "ze_pool.h"
#include "ze_slot_batch.h"

namespace {

struct StockedPool : Ze_ObjBufPool {
    StockedPool(int objSize, int perChunk) : Ze_ObjBufPool("Stocked", objSize, perChunk) { UseThreadStocks(); }
    int ChunkCount() const ZE_NO_THREAD_SAFETY_ANALYSIS {
        int n = 0;
        for (Ze_PoolChunk* c = GetLastDataBlock(); c; c = c->prev)
            ++n;
        return n;
    }
    int UsedInHead() const ZE_NO_THREAD_SAFETY_ANALYSIS {
        Ze_PoolChunk* c = GetLastDataBlock();
        while (c && c->prev)
            c = c->prev;
        return c ? c->used : -1;
    }
};

constexpr int kObjectSize = 40;

TEST(ElementSlotCache, ThreadsTakeAndGiveWithoutClashesAndHandBackAtEnd) {
    StockedPool pool(kObjectSize, 16);
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    constexpr int kBurst = 150;  // more than a stock, so stocks refill and spill
    std::atomic<int> clashes{0};
    std::vector<std::vector<Ze_ObjBufData*>> passed(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            std::vector<Ze_ObjBufData*> mine;
            std::vector<void*> batch;
            for (int round = 0; round < kRounds; ++round) {
                for (int i = 0; i < kBurst; ++i) {
                    Ze_ObjBufData* slot = pool.Alloc();
                    if (!slot || slot->refCount != 1) {
                        ++clashes;
                        continue;
                    }
                    std::memset(slot->object(), t + 1, kObjectSize);
                    mine.push_back(slot);
                }
                for (Ze_ObjBufData* slot : mine) {
                    const auto* bytes = static_cast<const unsigned char*>(slot->object());
                    if (bytes[0] != t + 1 || bytes[kObjectSize - 1] != t + 1)
                        ++clashes;
                    // Every other round in batches, the way lists let their elements go.
                    if (round % 2 == 0)
                        pool.Free(slot);
                    else
                        batch.push_back(slot);
                }
                batch.push_back(nullptr);
                pool.FreeSlots(batch.data(), static_cast<int>(batch.size()));
                batch.clear();
                mine.clear();
            }
            for (int i = 0; i < kBurst; ++i)
                passed[static_cast<std::size_t>(t)].push_back(pool.Alloc());
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(clashes, 0);
    // Given back by another thread than the ones that took them.
    std::thread giver([&] {
        for (auto& slots : passed)
            for (Ze_ObjBufData* slot : slots)
                pool.Free(slot);
    });
    giver.join();
    EXPECT_EQ(pool.ChunkCount(), 1);
    EXPECT_EQ(pool.UsedInHead(), 0);
}

TEST(ElementSlotCache, FreshSlotsStartZeroAndStrayGiveBacksAreLeftAlone) {
    StockedPool pool(kObjectSize, 4);
    Ze_ObjBufPool other("Other", kObjectSize, 4);
    std::thread([&] {
        std::vector<Ze_ObjBufData*> slots;
        for (int i = 0; i < 40; ++i) {
            Ze_ObjBufData* slot = pool.Alloc();
            ASSERT_NE(slot, nullptr);
            const auto* bytes = static_cast<const unsigned char*>(slot->object());
            for (int b = 0; b < kObjectSize; ++b)
                ASSERT_EQ(bytes[b], 0) << "slot " << i << " byte " << b;
            slots.push_back(slot);
        }
        Ze_ObjBufData* a = slots.back();
        slots.pop_back();
        pool.Free(a);
        pool.Free(a);  // already free: ignored
        Ze_ObjBufData* stranger = other.Alloc();
        pool.Free(stranger);  // not the pool's: ignored
        Ze_ObjBufData local{};
        pool.Free(&local);
        pool.Free(nullptr);
        Ze_ObjBufData* first = pool.Alloc();
        Ze_ObjBufData* second = pool.Alloc();
        EXPECT_EQ(first, a);
        EXPECT_NE(second, a);
        EXPECT_NE(second, stranger);
        EXPECT_EQ(stranger->refCount, 1);
        slots.push_back(first);
        slots.push_back(second);
        for (Ze_ObjBufData* slot : slots)
            pool.Free(slot);
        other.Free(stranger);
    }).join();
    EXPECT_EQ(pool.ChunkCount(), 1);
    EXPECT_EQ(pool.UsedInHead(), 0);
}

// Taken through a batch (in runs smaller and larger than the batch, from a
// stocked pool and from a plain one), each slot is counted, distinct and
// writable; what the batch did not hand out goes back when it ends, so the
// pool counts exactly the slots still held until they too are given back.
TEST(ElementSlotCache, BatchesHandOutDistinctSlotsAndGiveBackTheRest) {
    for (const bool stocked : {true, false}) {
        Ze_ObjBufPool pool("Batched", kObjectSize, 16);
        if (stocked)
            pool.UseThreadStocks();
        std::vector<Ze_ObjBufData*> held;
        std::thread([&] {
            for (const int wanted : {1, 7, Ze_ObjSlotBatch::kSize + 5}) {
                Ze_ObjSlotBatch batch(pool);
                for (int i = 0; i < 45; ++i) {
                    Ze_ObjBufData* slot = batch.Take(wanted);
                    ASSERT_NE(slot, nullptr);
                    EXPECT_EQ(slot->refCount, 1);
                    std::memset(slot->object(), static_cast<int>(held.size() % 251), kObjectSize);
                    held.push_back(slot);
                }
            }
        }).join();
        for (std::size_t i = 0; i < held.size(); ++i)
            EXPECT_EQ(static_cast<const unsigned char*>(held[i]->object())[kObjectSize - 1], i % 251) << i;
        EXPECT_EQ(pool.CountUsedSlots(), static_cast<int>(held.size())) << stocked;
        std::thread([&] {
            pool.FreeSlots(reinterpret_cast<void* const*>(held.data()), static_cast<int>(held.size()));
        }).join();
        EXPECT_EQ(pool.CountUsedSlots(), 0) << stocked;
    }
}

}  // namespace
