// The per-thread stocks of class blocks: blocks taken and given back on
// many threads never alias, foreign and twice-given blocks are left alone,
// and whatever a thread still holds goes back to its pool when it ends.
#include "memory/class_slot_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

struct Probe : Ze_BufferPool {
    using Ze_BufferPool::Ze_BufferPool;
    Ze_PoolChunk* Head() const ZE_NO_THREAD_SAFETY_ANALYSIS {
        Ze_PoolChunk* c = GetLastDataBlock();
        while (c && c->prev)
            c = c->prev;
        return c;
    }
    int ChunkCount() const ZE_NO_THREAD_SAFETY_ANALYSIS {
        int n = 0;
        for (Ze_PoolChunk* c = GetLastDataBlock(); c; c = c->prev)
            ++n;
        return n;
    }
};

// Each test runs its stocks on threads of its own: the stock of a class is
// tied to the first pool a thread uses it with, and the test's threads tie
// class 0 to the test's pool.
constexpr int kClass = 0;

TEST(ClassSlotCache, ThreadsTakeAndGiveWithoutClashesAndHandBackAtEnd) {
    Probe pool(32, 8);
    constexpr int kThreads = 4;
    constexpr int kRounds = 300;
    constexpr int kBurst = 40;  // more than a stock, so stocks refill and spill
    std::atomic<int> clashes{0};
    // Blocks a thread hands to its neighbour, which gives them back.
    std::vector<std::vector<Ze_BufferData*>> passed(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            std::vector<Ze_BufferData*> mine;
            for (int round = 0; round < kRounds; ++round) {
                for (int i = 0; i < kBurst; ++i) {
                    Ze_BufferData* b = ze_class_cache::Take(pool, kClass);
                    if (!b || b->refCount != 1 || b->capacity != 32 || b->length != 0) {
                        ++clashes;
                        continue;
                    }
                    std::memset(b->data(), t + 1, 32);
                    mine.push_back(b);
                }
                for (Ze_BufferData* b : mine) {
                    const auto* bytes = static_cast<const unsigned char*>(b->data());
                    if (bytes[0] != t + 1 || bytes[31] != t + 1)
                        ++clashes;
                    ze_class_cache::Give(pool, kClass, b);
                }
                mine.clear();
            }
            for (int i = 0; i < kBurst; ++i)
                passed[static_cast<std::size_t>(t)].push_back(ze_class_cache::Take(pool, kClass));
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(clashes, 0);
    // Given back by other threads than the ones that took them.
    std::thread giver([&] {
        for (auto& blocks : passed)
            for (Ze_BufferData* b : blocks)
                ze_class_cache::Give(pool, kClass, b);
    });
    giver.join();
    EXPECT_EQ(pool.ChunkCount(), 1);
    ASSERT_NE(pool.Head(), nullptr);
    EXPECT_EQ(pool.Head()->used, 0);
}

TEST(ClassSlotCache, TwiceGivenAndForeignBlocksAreLeftAlone) {
    Probe pool(32, 8);
    Probe other(32, 8);
    std::thread([&] {
        Ze_BufferData* a = ze_class_cache::Take(pool, kClass);
        ze_class_cache::Give(pool, kClass, a);
        ze_class_cache::Give(pool, kClass, a);  // already free: ignored
        Ze_BufferData* stranger = other.Alloc();
        ze_class_cache::Give(pool, kClass, stranger);  // not the pool's: ignored
        Ze_BufferData local{};
        local.capacity = 32;
        ze_class_cache::Give(pool, kClass, &local);
        ze_class_cache::Give(pool, kClass, nullptr);
        Ze_BufferData* first = ze_class_cache::Take(pool, kClass);
        Ze_BufferData* second = ze_class_cache::Take(pool, kClass);
        EXPECT_EQ(first, a);
        EXPECT_NE(second, a);
        EXPECT_NE(second, stranger);
        EXPECT_EQ(stranger->refCount, 1);
        ze_class_cache::Give(pool, kClass, first);
        ze_class_cache::Give(pool, kClass, second);
        other.Free(stranger);
    }).join();
    EXPECT_EQ(pool.Head()->used, 0);
}

// The size-class allocator on the calling thread: a block freed twice is
// handed out once only.
TEST(ClassSlotCache, ABlockFreedTwiceIsHandedOutOnce) {
    Ze_BufferData* a = Ze_BufferPool::AllocBuffer(20);
    Ze_BufferPool::FreeBuffer(a);
    Ze_BufferPool::FreeBuffer(a);
    Ze_BufferData* first = Ze_BufferPool::AllocBuffer(20);
    Ze_BufferData* second = Ze_BufferPool::AllocBuffer(20);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->length, 20);
    EXPECT_EQ(second->capacity, 32);
    Ze_BufferPool::FreeBuffer(first);
    Ze_BufferPool::FreeBuffer(second);
}

}  // namespace
