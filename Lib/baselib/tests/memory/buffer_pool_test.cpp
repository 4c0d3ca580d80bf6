// The pools: size classes, chunk reuse and release, element pools, the
// plain C-style allocation and the thread locks.
#include "ze_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Opens the chain workers of a pool to the tests. They read the chain
// without its lock, which the analysis cannot see is safe: each test reads
// only while no other thread uses the pool.
template <class Pool>
struct Probe : Pool {
    using Pool::Pool;
    Ze_PoolChunk* GetFreeDataBlock() const ZE_NO_THREAD_SAFETY_ANALYSIS { return Pool::GetFreeDataBlock(); }
    Ze_PoolChunk* GetLastDataBlock() const ZE_NO_THREAD_SAFETY_ANALYSIS { return Pool::GetLastDataBlock(); }
    int ChunkCount() const {
        int n = 0;
        for (Ze_PoolChunk* c = GetLastDataBlock(); c; c = c->prev)
            ++n;
        return n;
    }
};

TEST(BufferPool, AllocBufferPicksTheSizeClass) {
    struct Case {
        int request;
        int capacity;
    };
    const Case cases[] = {{0, 32},      {1, 32},       {32, 32},       {33, 64},      {64, 64},     {65, 128},
                          {200, 256},   {257, 512},    {1000, 1024},   {2048, 2048},  {4096, 4096}, {4097, 8192},
                          {8192, 8192}, {8193, 16384}, {16384, 16384}, {16385, 24576}};
    for (const Case& c : cases) {
        Ze_BufferData* block = Ze_BufferPool::AllocBuffer(c.request);
        ASSERT_NE(block, nullptr) << c.request;
        EXPECT_EQ(block->refCount, 1) << c.request;
        EXPECT_EQ(block->capacity, c.capacity) << c.request;
        EXPECT_EQ(block->length, c.request) << c.request;
        EXPECT_EQ(Ze_BufferPool::GetBufferGroup(c.request), c.request == 0 ? 0 : c.capacity) << c.request;
        // The whole capacity and the spare bytes behind it are writable.
        std::memset(block->data(), 0x5A, static_cast<std::size_t>(block->capacity) + 4);
        Ze_BufferPool::FreeBuffer(block);
    }
    EXPECT_EQ(Ze_BufferPool::AllocBuffer(-1), nullptr);
    EXPECT_EQ(Ze_BufferPool::AllocBuffer(INT_MAX), nullptr);
    Ze_BufferPool::FreeBuffer(nullptr);
}

TEST(BufferPool, HeapBlocksResizeKeepingTheirData) {
    Ze_BufferData* block = Ze_BufferPool::AllocBuffer(20000);
    ASSERT_NE(block, nullptr);
    std::memset(block->data(), 0x5A, 20000);
    block = Ze_BufferPool::ResizeHeapBuffer(block, 5000000);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->capacity, Ze_BufferPool::GetBufferGroup(5000000));
    EXPECT_EQ(block->length, 20000);
    std::memset(static_cast<char*>(block->data()) + 20000, 0x33, 5000000 - 20000 + 4);
    block = Ze_BufferPool::ResizeHeapBuffer(block, 10000);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->capacity, 16384);
    EXPECT_EQ(block->length, 16384);  // cut to the capacity
    const auto* bytes = static_cast<const unsigned char*>(block->data());
    EXPECT_EQ(bytes[0], 0x5A);
    EXPECT_EQ(bytes[16383], 0x5A);
    // Class blocks and sizes within the classes stay as they are.
    EXPECT_EQ(Ze_BufferPool::ResizeHeapBuffer(block, 8192), nullptr);
    EXPECT_EQ(Ze_BufferPool::ResizeHeapBuffer(block, INT_MAX), nullptr);
    Ze_BufferData* small = Ze_BufferPool::AllocBuffer(100);
    EXPECT_EQ(Ze_BufferPool::ResizeHeapBuffer(small, 100000), nullptr);
    EXPECT_EQ(Ze_BufferPool::ResizeHeapBuffer(nullptr, 100000), nullptr);
    Ze_BufferPool::FreeBuffer(small);
    Ze_BufferPool::FreeBuffer(block);
}

TEST(BufferPool, DataIsAlignedForAnyType) {
    for (int n : {0, 40, 100, 9000}) {
        Ze_BufferData* block = Ze_BufferPool::AllocBuffer(n);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block->data()) % 16, 0u) << n;
        Ze_BufferPool::FreeBuffer(block);
    }
}

TEST(BufferPool, ChunkBeyondTheFirstIsGivenBackWhenItsLastBlockLeaves) {
    Probe<Ze_BufferPool> pool(32, 256);
    std::vector<Ze_BufferData*> blocks;
    for (int i = 0; i < 256; ++i)
        blocks.push_back(pool.Alloc());
    EXPECT_EQ(pool.ChunkCount(), 1);
    EXPECT_EQ(pool.GetFreeDataBlock(), nullptr);

    Ze_BufferData* extra = pool.Alloc();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(pool.ChunkCount(), 2);
    EXPECT_EQ(extra->Release(), 0);  // the usual way out: last release, then free
    pool.Free(extra);
    EXPECT_EQ(pool.ChunkCount(), 1);

    // A block freed while still counted (no release first) empties its chunk too.
    extra = pool.Alloc();
    EXPECT_EQ(pool.ChunkCount(), 2);
    pool.Free(extra);
    EXPECT_EQ(pool.ChunkCount(), 1);

    for (Ze_BufferData* b : blocks)
        pool.Free(b);
    EXPECT_EQ(pool.ChunkCount(), 1);  // the head chunk stays while empty
    EXPECT_EQ(pool.GetFreeDataBlock()->used, 0);
    pool.FreeAll();
    EXPECT_EQ(pool.ChunkCount(), 0);
}

TEST(BufferPool, FreeingTwiceOrForeignBlocksLeavesTheCountsRight) {
    Probe<Ze_BufferPool> pool(32, 4);
    Ze_BufferData* a = pool.Alloc();
    Ze_BufferData* b = pool.Alloc();
    pool.Free(a);
    pool.Free(a);
    Ze_BufferData foreign{};
    pool.Free(&foreign);
    pool.Free(nullptr);
    EXPECT_EQ(pool.GetFreeDataBlock()->used, 1);
    // The first free slot from the chunk's start is taken again.
    EXPECT_EQ(pool.Alloc(), a);
    pool.Free(a);
    pool.Free(b);
}

// Whatever order blocks leave in, the next block is the first free slot of
// the first chunk with room, counted from the head of the chain.
TEST(BufferPool, TakesTheFirstFreeSlotOfTheFirstChunkWithRoom) {
    Probe<Ze_BufferPool> pool(32, 2);
    std::vector<Ze_BufferData*> blocks;
    for (int i = 0; i < 8; ++i)
        blocks.push_back(pool.Alloc());  // chunks 0..3, all full
    ASSERT_EQ(pool.ChunkCount(), 4);

    pool.Free(blocks[5]);  // chunk 2
    pool.Free(blocks[2]);  // chunk 1, in front of it
    EXPECT_EQ(pool.Alloc(), blocks[2]);
    EXPECT_EQ(pool.Alloc(), blocks[5]);
    Ze_BufferData* fifth = pool.Alloc();  // all full: chunk 4, which keeps a free slot
    EXPECT_EQ(pool.ChunkCount(), 5);

    // Chunk 3, the one just in front of the new chunk, empties and is given
    // back; the chunks in front of it and behind it are still found.
    pool.Free(blocks[6]);
    pool.Free(blocks[7]);
    EXPECT_EQ(pool.ChunkCount(), 4);
    pool.Free(blocks[1]);  // chunk 0, the head
    EXPECT_EQ(pool.Alloc(), blocks[1]);
    pool.Free(blocks[3]);  // chunk 1
    EXPECT_EQ(pool.Alloc(), blocks[3]);
    Ze_BufferData* sixth = pool.Alloc();  // the free slot of chunk 4
    EXPECT_EQ(pool.ChunkCount(), 4);
    EXPECT_EQ(reinterpret_cast<unsigned char*>(sixth) - reinterpret_cast<unsigned char*>(fifth),
              reinterpret_cast<unsigned char*>(blocks[1]) - reinterpret_cast<unsigned char*>(blocks[0]));
    EXPECT_EQ(pool.GetFreeDataBlock(), nullptr);

    pool.FreeAll();
    EXPECT_EQ(pool.ChunkCount(), 0);
    EXPECT_NE(pool.Alloc(), nullptr);  // a fresh chain after FreeAll
    EXPECT_EQ(pool.ChunkCount(), 1);
}

// The order every take follows, checked against a plain model of the chain
// over long random runs: each take is the lowest free slot of the first
// chunk with room in chain order, a new chunk goes to the end, and a chunk
// beyond the head leaves the chain once emptied. Slots leave one by one and
// in batches from anywhere, so chunks fill and get room in every order,
// also deep behind many full ones.
TEST(ElementPool, TakesFollowTheChainOrderWhateverLeaves) {
    constexpr int kPerChunk = 3;
    constexpr int kObjectSize = 16;
    struct ModelChunk {
        unsigned char* first;  // slot 0
        bool used[kPerChunk];
        int count;
    };
    Probe<Ze_ObjBufPool> pool("Model", kObjectSize, kPerChunk);
    std::vector<ModelChunk> chain;  // the model, in chain order
    std::vector<Ze_ObjBufData*> live;
    std::size_t slotSize = 0;  // learnt from the first chunk
    std::uint64_t seed = 0x9E3779B97F4A7C15ULL;
    const auto next = [&seed](std::uint64_t bound) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed % bound;
    };
    const auto modelTake = [&](Ze_ObjBufData* got) {
        for (ModelChunk& chunk : chain)
            for (int i = 0; i < kPerChunk; ++i)
                if (!chunk.used[i]) {
                    chunk.used[i] = true;
                    ++chunk.count;
                    return chunk.first + static_cast<std::size_t>(i) * slotSize;
                }
        chain.push_back(ModelChunk{reinterpret_cast<unsigned char*>(got), {true}, 1});
        return chain.back().first;
    };
    const auto modelGive = [&](Ze_ObjBufData* slot) {
        const auto* at = reinterpret_cast<unsigned char*>(slot);
        for (std::size_t c = 0; c < chain.size(); ++c) {
            ModelChunk& chunk = chain[c];
            if (at < chunk.first || at >= chunk.first + kPerChunk * slotSize)
                continue;
            chunk.used[(at - chunk.first) / slotSize] = false;
            if (--chunk.count == 0 && c > 0)
                chain.erase(chain.begin() + static_cast<std::ptrdiff_t>(c));
            return;
        }
        FAIL() << "a slot outside the model's chunks";
    };
    const auto take = [&] {
        Ze_ObjBufData* got = pool.Alloc();
        ASSERT_NE(got, nullptr);
        if (slotSize == 0 && !live.empty())
            slotSize = static_cast<std::size_t>(reinterpret_cast<unsigned char*>(got) -
                                                reinterpret_cast<unsigned char*>(live.front()));
        if (slotSize == 0) {  // the very first slot starts the model's head
            chain.push_back(ModelChunk{reinterpret_cast<unsigned char*>(got), {true}, 1});
        } else {
            ASSERT_EQ(reinterpret_cast<unsigned char*>(got), modelTake(got)) << "take " << live.size();
        }
        live.push_back(got);
    };
    // A first full chunk teaches the slot size.
    for (int i = 0; i < kPerChunk; ++i)
        take();
    ASSERT_GT(slotSize, 0u);
    for (int step = 0; step < 20000; ++step) {
        // Grows to some hundred chunks, shrinks to a few, grows again.
        const bool growing = (step / 2500) % 2 == 0;
        const std::uint64_t roll = next(10);
        if (live.empty() || roll < (growing ? 6u : 3u)) {
            const int n = roll == 0 ? 1 + static_cast<int>(next(7)) : 1;
            for (int i = 0; i < n; ++i)
                take();
        } else if (roll == 9) {  // a batch from all over
            std::vector<void*> batch;
            for (std::uint64_t n = 1 + next(8); n > 0 && !live.empty(); --n) {
                const std::size_t at = next(live.size());
                batch.push_back(live[at]);
                modelGive(live[at]);
                live[at] = live.back();
                live.pop_back();
            }
            pool.FreeSlots(batch.data(), static_cast<int>(batch.size()));
        } else {
            const std::size_t at = next(live.size());
            pool.Free(live[at]);
            modelGive(live[at]);
            live[at] = live.back();
            live.pop_back();
        }
        ASSERT_EQ(pool.ChunkCount(), static_cast<int>(chain.size())) << "step " << step;
        if (HasFatalFailure())
            return;
    }
    for (Ze_ObjBufData* slot : live)
        pool.Free(slot);
    EXPECT_EQ(pool.ChunkCount(), 1);
    ASSERT_NE(pool.GetFreeDataBlock(), nullptr);
    EXPECT_EQ(pool.GetFreeDataBlock()->used, 0);
}

TEST(BufferPool, SizesAreNormalised) {
    EXPECT_EQ(Ze_BufferPool(0, 8).GetAllocSize(), 64);
    EXPECT_EQ(Ze_BufferPool(6, 8).GetAllocSize(), 8);
    EXPECT_EQ(Ze_BufferPool(100, 0).GetAllocSize(), 100);
    Probe<Ze_BufferPool> one(16, 0);  // at least one block per chunk
    Ze_BufferData* a = one.Alloc();
    Ze_BufferData* b = one.Alloc();
    EXPECT_EQ(one.ChunkCount(), 2);
    EXPECT_EQ(a->capacity, 16);
    one.Free(b);
    one.Free(a);

    EXPECT_EQ(Ze_ObjBufPool("x", 0, 8).GetObjectSize(), 32);
    EXPECT_EQ(Ze_ObjBufPool("x", 6, 8).GetObjectSize(), 8);
    EXPECT_STREQ(Ze_ObjBufPool(nullptr, 4, 8).GetName(), "");
    const std::string longName(40, 'n');
    EXPECT_EQ(std::string(Ze_ObjBufPool(longName.c_str(), 4, 8).GetName()), std::string(31, 'n'));
}

TEST(ObjBufPool, SlotsStartZeroAndKeepTheLastUsersBytes) {
    Ze_ObjBufPool pool("Item", 8, 2);
    Ze_ObjBufData* a = pool.Alloc();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->refCount, 1);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a->object()) % 16, 0u);
    EXPECT_EQ(Ze_ObjBufData::FromObject(a->object()), a);
    int* value = static_cast<int*>(a->object());
    EXPECT_EQ(value[0], 0);
    value[0] = 1234;
    EXPECT_EQ(a->AddRef(&pool), 2);
    EXPECT_EQ(a->Release(&pool), 1);
    EXPECT_EQ(a->Release(&pool), 0);
    pool.Free(a);
    Ze_ObjBufData* again = pool.Alloc();
    EXPECT_EQ(again, a);
    EXPECT_EQ(static_cast<int*>(again->object())[0], 1234);
    pool.Free(again);
}

// A chunk made after another was given back may reuse its memory: every
// slot of it still starts zero, up to its last byte, while a recycled slot
// keeps what its last user left.
TEST(ObjBufPool, EverySlotOfANewChunkStartsZero) {
    constexpr int kObjectSize = 40;
    Probe<Ze_ObjBufPool> pool("Item", kObjectSize, 3);
    std::vector<Ze_ObjBufData*> slots;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 9; ++i) {
            Ze_ObjBufData* slot = pool.Alloc();
            ASSERT_NE(slot, nullptr);
            const auto* bytes = static_cast<const unsigned char*>(slot->object());
            const bool recycled = round > 0 && i < 3;  // the head chunk stays
            for (int b = 0; b < kObjectSize; ++b)
                ASSERT_EQ(bytes[b], recycled ? 0xA5 : 0) << "round " << round << " slot " << i << " byte " << b;
            std::memset(slot->object(), 0xA5, kObjectSize);
            slots.push_back(slot);
        }
        EXPECT_EQ(pool.ChunkCount(), 3);
        for (Ze_ObjBufData* slot : slots)
            pool.Free(slot);
        slots.clear();
        EXPECT_EQ(pool.ChunkCount(), 1);
    }
}

// A block handed to a pool it does not come from changes neither pool.
TEST(BufferPool, ABlockOfAnotherPoolIsLeftAlone) {
    Probe<Ze_BufferPool> first(32, 2);
    Probe<Ze_BufferPool> second(32, 2);
    Ze_BufferData* a = first.Alloc();
    Ze_BufferData* b = first.Alloc();
    Ze_BufferData* c = first.Alloc();  // the first slot of the second chunk
    Ze_BufferData* own = second.Alloc();
    for (Ze_BufferData* stranger : {a, b, c})
        second.Free(stranger);
    EXPECT_EQ(second.GetFreeDataBlock()->used, 1);
    EXPECT_EQ(second.Alloc(), Ze_BufferData::FromData(static_cast<unsigned char*>(own->data()) + 64));
    EXPECT_EQ(first.ChunkCount(), 2);
    EXPECT_EQ(a->refCount, 1);
    EXPECT_EQ(c->refCount, 1);
    first.Free(c);
    EXPECT_EQ(first.ChunkCount(), 1);
}

TEST(BufferPool, ThreadsShareAPoolAndABlock) {
    Ze_BufferPool pool(32, 8);
    Ze_BufferData* shared = pool.Alloc();
    std::atomic<bool> clash{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            std::vector<Ze_BufferData*> mine;
            for (int i = 0; i < 500; ++i) {
                shared->AddRef();
                Ze_BufferData* b = pool.Alloc();
                *static_cast<int*>(b->data()) = t;
                mine.push_back(b);
                if (i % 3 == 2) {
                    pool.Free(mine.front());
                    mine.erase(mine.begin());
                }
            }
            for (Ze_BufferData* b : mine) {
                if (*static_cast<int*>(b->data()) != t)
                    clash = true;
                pool.Free(b);
            }
            for (int i = 0; i < 500; ++i)
                shared->Release();
        });
    for (auto& th : threads)
        th.join();
    EXPECT_FALSE(clash);
    EXPECT_EQ(shared->refCount, 1);
    pool.Free(shared);
}

// Threads that fill chunks and empty them again leave exactly the head
// chunk, with nothing counted as used and every slot handed out once.
TEST(ObjBufPool, ThreadsFillAndEmptyChunksConcurrently) {
    Probe<Ze_ObjBufPool> pool("Shared", 24, 4);
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    constexpr int kBurst = 9;  // more than two chunks' worth per thread
    std::atomic<int> clashes{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                Ze_ObjBufData* mine[kBurst];
                for (Ze_ObjBufData*& slot : mine) {
                    slot = pool.Alloc();
                    *static_cast<int*>(slot->object()) = t;
                }
                for (Ze_ObjBufData* slot : mine) {
                    if (*static_cast<int*>(slot->object()) != t || slot->refCount != 1)
                        ++clashes;
                    pool.Free(slot);
                }
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(clashes, 0);
    EXPECT_EQ(pool.ChunkCount(), 1);
    ASSERT_NE(pool.GetFreeDataBlock(), nullptr);
    EXPECT_EQ(pool.GetFreeDataBlock()->used, 0);
}

TEST(PooledMemory, MallocFreeRealloc) {
    auto* p = static_cast<char*>(_ze_malloc(10));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Ze_BufferData::FromData(p)->capacity, 32);
    std::memcpy(p, "0123456789", 10);
    EXPECT_EQ(_ze_realloc(p, 32), p);  // still fits
    EXPECT_EQ(Ze_BufferData::FromData(p)->length, 10);

    auto* q = static_cast<char*>(_ze_realloc(p, 100));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(Ze_BufferData::FromData(q)->capacity, 128);
    EXPECT_EQ(std::memcmp(q, "0123456789", 10), 0);

    // No larger block to be had: the old one stays valid.
    EXPECT_EQ(_ze_realloc(q, INT_MAX), nullptr);
    EXPECT_EQ(std::memcmp(q, "0123456789", 10), 0);

    EXPECT_EQ(_ze_realloc(q, 0), nullptr);  // frees
    EXPECT_EQ(_ze_realloc(nullptr, 0), nullptr);
    void* fresh = _ze_realloc(nullptr, 20000);
    EXPECT_EQ(Ze_BufferData::FromData(fresh)->capacity, 24576);
    ze_free(fresh);
    ze_free(nullptr);
    EXPECT_EQ(_ze_malloc(-1), nullptr);
}

// Locking twice on one thread and handing the lock over between threads is
// what this checks; the analysis models neither, so it is off here.
void CheckReentrantAndTryLockWaits() ZE_NO_THREAD_SAFETY_ANALYSIS {
    Ze_ThreadMutex mutex;
    mutex.Lock();
    mutex.Lock();
    mutex.Unlock();
    std::atomic<bool> released{false};
    std::atomic<bool> sawRelease{false};
    int result = 0;
    std::thread waiter([&]() ZE_NO_THREAD_SAFETY_ANALYSIS {
        result = mutex.TryLock();
        sawRelease = released.load();
        mutex.Unlock();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    released = true;
    mutex.Unlock();
    waiter.join();
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(sawRelease);
}

TEST(ThreadMutex, ReentrantAndTryLockWaitsForTheHolder) {
    CheckReentrantAndTryLockWaits();
}

}  // namespace
