// Data block pools: one pool per size class, large blocks from the heap.
// Class blocks pass through the calling thread's stock (class_slot_cache.h).
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "class_slot_cache.h"
#include "ze_pool.h"

namespace {

// Every block has this many spare bytes behind its capacity, room for a
// terminator of up to 4 bytes behind data that fill the whole block.
constexpr std::size_t kSpareBytes = 4;
// Capacities of heap blocks are multiples of this step and start at twice its size, so they never
// equal a class size. FreeBuffer relies on that to tell the two kinds apart.
constexpr int kLargeStep = Ze_BufferPool::kLargestClassSize;

struct SizeClass {
    int blockSize;
    int perChunk;
};
// Must stay in ascending order, because ClassIndexFor takes the first class that fits.
constexpr SizeClass kSizeClasses[] = {
    {32, 256},  {64, 256},  {128, 128},
    {256, 64},  {512, 64},  {1024, 32},
    {2048, 32}, {4096, 16}, {Ze_BufferPool::kLargestClassSize, 16},
};
constexpr int kClassCount = Ze_BufferPool::kClassCount;
static_assert(sizeof(kSizeClasses) / sizeof(kSizeClasses[0]) == kClassCount, "one entry per class");
static_assert(kClassCount == ze_class_cache::kClasses, "every class has a stock per thread");

constexpr bool ClassSizesDoubleFrom32() {
    for (int i = 0; i < kClassCount; ++i)
        if (kSizeClasses[i].blockSize != 32 << i)
            return false;
    return true;
}
static_assert(ClassSizesDoubleFrom32(), "class i holds blocks of 32 << i bytes, as Ze_BufferPool states");

// The class pools live in static storage built by the first
// Ze_BufferPoolInit and destroyed by the last one.
int g_initCount = 0;
// Raw bytes, so no pool is built before Ze_BufferPoolInit asks for it.
alignas(Ze_BufferPool) unsigned char g_classStorage[kClassCount][sizeof(Ze_BufferPool)];

// Valid only between the first Ze_BufferPoolInit and the end of the last one; outside that span
// the storage holds no pool.
Ze_BufferPool& PoolOfClass(int index) {
    return *std::launder(reinterpret_cast<Ze_BufferPool*>(g_classStorage[index]));
}

// Smallest class that holds n bytes, -1 when none does: 32 gives class 0, 33 gives class 1, 100
// gives class 2 (128 bytes). An n of 0 falls into class 0.
int ClassIndexFor(int n) {
    for (int i = 0; i < kClassCount; ++i)
        if (n <= kSizeClasses[i].blockSize)
            return i;
    return -1;
}

int RoundUpToLargeStep(int n) {
    // Added up as long long, since n + kLargeStep - 1 may pass the range of int. With a step of
    // 8192, 8193 becomes 16384.
    return static_cast<int>((static_cast<long long>(n) + kLargeStep - 1) / kLargeStep * kLargeStep);
}

Ze_BufferData* AllocLargeBlock(int n) {
    // Keeps the rounded capacity within int.
    if (n > std::numeric_limits<int>::max() - kLargeStep)
        return nullptr;
    const int capacity = RoundUpToLargeStep(n);
    void* memory = std::malloc(sizeof(Ze_BufferData) + static_cast<std::size_t>(capacity) + kSpareBytes);
    if (!memory)
        return nullptr;
    auto* block = static_cast<Ze_BufferData*>(memory);
    // No pool prepares this memory, so each header field is set by hand; the caller starts with
    // the one reference.
    block->chunkNumber = 0;
    block->refCount = 1;
    block->capacity = capacity;
    block->length = n;
    return block;
}

}  // namespace

Ze_BufferPoolInit::Ze_BufferPoolInit() {
    if (g_initCount++ != 0)
        return;
    for (int i = 0; i < kClassCount; ++i)
        new (g_classStorage[i]) Ze_BufferPool(kSizeClasses[i].blockSize, kSizeClasses[i].perChunk);
}

// Only the last object destroys the pools, in the reverse of the order they were built in.
Ze_BufferPoolInit::~Ze_BufferPoolInit() {
    if (--g_initCount != 0)
        return;
    for (int i = kClassCount - 1; i >= 0; --i)
        PoolOfClass(i).~Ze_BufferPool();
}

namespace {
// Rounds up to a multiple of 4, so 33 becomes 36; sizes below 1 become 64.
int NormalBlockSize(int blockSize) {
    return blockSize < 1 ? 64 : (blockSize + 3) / 4 * 4;
}
}  // namespace

// NormalBlockSize is called twice because the base class needs the slot size before m_blockSize is
// set. A slot holds the header, the data and the spare bytes; the offsets tell the chain where the
// count and the chunk number lie in it.
Ze_BufferPool::Ze_BufferPool(int blockSize, int perPlexus)
    : Ze_PoolChain(sizeof(Ze_BufferData) + static_cast<std::size_t>(NormalBlockSize(blockSize)) + kSpareBytes,
                   perPlexus, offsetof(Ze_BufferData, refCount), offsetof(Ze_BufferData, chunkNumber),
                   FreshSlots::Unset),
      m_blockSize(NormalBlockSize(blockSize)) {}

Ze_BufferPool::~Ze_BufferPool() {
    FreeAll();
}

Ze_BufferData* Ze_BufferPool::Alloc() {
    auto* block = static_cast<Ze_BufferData*>(TakeSlot());
    if (block) {
        // FreeBuffer finds the way back by this value, so it must stay the class size for as long
        // as the block lives.
        block->capacity = m_blockSize;
        block->length = 0;
    }
    return block;
}

void Ze_BufferPool::Free(Ze_BufferData* block) {
    GiveSlot(block);
}

Ze_BufferData* Ze_BufferPool::AllocBuffer(int n) {
    if (n < 0)
        return nullptr;
    const int index = ClassIndexFor(n);
    if (index < 0)
        return AllocLargeBlock(n);
    Ze_BufferData* block = ze_class_cache::Take(PoolOfClass(index), index);
    if (block)
        block->length = n;
    return block;
}

// The capacity alone decides where the block goes. The reference count is not looked at, so the
// caller must have given up the last reference.
void Ze_BufferPool::FreeBuffer(Ze_BufferData* block) {
    if (!block)
        return;
    block->length = 0;
    for (int i = 0; i < kClassCount; ++i) {
        if (block->capacity == kSizeClasses[i].blockSize) {
            // An open batch gets the block first; if it does not take it, the block goes to the
            // thread's stock.
            if (!ze_class_cache::CollectIntoOpenBatch(PoolOfClass(i), i, block))
                ze_class_cache::Give(PoolOfClass(i), i, block);
            return;
        }
    }
    std::free(block);
}

Ze_BufferPool& Ze_BufferPool::ClassPool(int index) noexcept {
    return PoolOfClass(index);
}

// Null means "not resized" and leaves the old block valid, so the caller can still copy. Sizes up
// to the largest class are refused: 8000 would round to a capacity of 8192, and FreeBuffer would
// then hand heap memory to a pool. The block may move, so nobody else may hold it.
Ze_BufferData* Ze_BufferPool::ResizeHeapBuffer(Ze_BufferData* block, int n) {
    if (!block || block->capacity <= kLargestClassSize || n <= kLargestClassSize ||
        n > std::numeric_limits<int>::max() - kLargeStep)
        return nullptr;
    const int capacity = RoundUpToLargeStep(n);
    if (capacity == block->capacity)
        return block;
    // Large heap blocks are mapped pages: the heap remaps them rather than
    // copying, so a growing text never exists twice.
    void* memory = std::realloc(block, sizeof(Ze_BufferData) + static_cast<std::size_t>(capacity) + kSpareBytes);
    if (!memory)
        return nullptr;
    auto* resized = static_cast<Ze_BufferData*>(memory);
    resized->capacity = capacity;
    if (resized->length > capacity)
        resized->length = capacity;
    return resized;
}

// The capacity AllocBuffer would give for n: 100 gives 128, 9000 gives 16384. The result is 0 when
// n is below 1 or too large.
int Ze_BufferPool::GetBufferGroup(int n) {
    if (n <= 0)
        return 0;
    const int index = ClassIndexFor(n);
    if (index >= 0)
        return kSizeClasses[index].blockSize;
    return n > std::numeric_limits<int>::max() - kLargeStep ? 0 : RoundUpToLargeStep(n);
}

// The pointer lies behind a block header, so it must go back through ze_free, not through free.
void* _ze_malloc(int n) {
    Ze_BufferData* block = Ze_BufferPool::AllocBuffer(n);
    return block ? block->data() : nullptr;
}

void ze_free(void* p) {
    if (p)
        Ze_BufferPool::FreeBuffer(Ze_BufferData::FromData(p));
}

void* _ze_realloc(void* p, int n) {
    if (n <= 0) {
        ze_free(p);
        return nullptr;
    }
    if (!p)
        return _ze_malloc(n);
    Ze_BufferData* old = Ze_BufferData::FromData(p);
    // Shrinking, or growing within the capacity, keeps the pointer; the stored length is not
    // updated.
    if (old->capacity >= n)
        return p;
    void* moved = _ze_malloc(n);
    if (!moved)
        return nullptr;  // the old block stays with the caller
    // Copies the whole capacity, as the length may lag behind: 20 bytes grown to 30 stay in their
    // 32-byte block with length 20, and a later growth to 100 must carry all 32 over.
    std::memcpy(moved, p, static_cast<std::size_t>(old->capacity));
    ze_free(p);
    return moved;
}
