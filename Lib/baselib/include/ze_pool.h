// Pooled memory: the header in front of every copy-on-write block, the
// size-class buffer pools, named pools of fixed-size elements, and the
// locks that guard them.
//
// Every slot of a pool chunk starts with a 16-byte header so that the data
// behind it is aligned for any type; the count sits in that header's last
// word for elements and the length in its last word for buffers, directly in
// front of the data; its first word holds the number of the chunk the slot
// lies in.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

#include "osl/kernel/critical_section.h"
#include "osl/kernel/interlocked.h"
#include "osl/kernel/thread_annotations.h"
#include "ze_pool_chunks.h"

// A re-entrant lock: the thread that holds it may lock it again. The
// thread-safety analysis treats it as a plain capability, so a scope locks
// it once (Ze_ThreadMutexLock) and re-entry happens only across calls.
class ZE_CAPABILITY("mutex") Ze_ThreadMutex {
public:
    Ze_ThreadMutex();
    ~Ze_ThreadMutex();
    Ze_ThreadMutex(const Ze_ThreadMutex&) = delete;
    Ze_ThreadMutex& operator=(const Ze_ThreadMutex&) = delete;

    void Lock() ZE_ACQUIRE();
    void Unlock() ZE_RELEASE();
    // Waits like Lock() and returns 1.
    int TryLock() ZE_TRY_ACQUIRE(1);

private:
    osl::CRITICAL_SECTION m_section;
};

// Holds a Ze_ThreadMutex from construction to the end of its scope.
class ZE_SCOPED_CAPABILITY Ze_ThreadMutexLock {
public:
    explicit Ze_ThreadMutexLock(Ze_ThreadMutex& mutex) ZE_ACQUIRE(mutex) : m_mutex(mutex) { m_mutex.Lock(); }
    ~Ze_ThreadMutexLock() ZE_RELEASE() { m_mutex.Unlock(); }
    Ze_ThreadMutexLock(const Ze_ThreadMutexLock&) = delete;
    Ze_ThreadMutexLock& operator=(const Ze_ThreadMutexLock&) = delete;

private:
    Ze_ThreadMutex& m_mutex;
};

// The lock of one pool: not re-entrant, since no pool operation calls out
// while it holds it. Taking a free lock is one atomic exchange; a thread
// that finds it held sleeps until the holder lets go.
class ZE_CAPABILITY("mutex") Ze_PoolMutex {
public:
    Ze_PoolMutex() = default;
    Ze_PoolMutex(const Ze_PoolMutex&) = delete;
    Ze_PoolMutex& operator=(const Ze_PoolMutex&) = delete;

    void Lock() noexcept ZE_ACQUIRE();
    void Unlock() noexcept ZE_RELEASE();

private:
    // 0 free, 1 held, 2 held with threads (possibly) waiting.
    std::atomic<int> m_state{0};
};

// Header of a pooled data block (strings, buffers, list arrays).
struct Ze_BufferData {
    int chunkNumber;  // pooled blocks: the chunk that holds them; 0 otherwise
    int refCount;     // owners; -1 marks a free slot; changed atomically
    int capacity;     // data bytes the block can hold
    int length;       // data bytes in use (raw lists: entries)

    void* data() noexcept { return this + 1; }
    const void* data() const noexcept { return this + 1; }
    // Atomic; both return the new count. Release never frees: the owner that
    // sees a result below 1 returns the block with Ze_BufferPool::FreeBuffer.
    // Inline, since every copy of a string or list takes one of each.
    int AddRef() noexcept { return osl::InterlockedIncrement(&refCount); }
    int Release() noexcept { return osl::InterlockedDecrement(&refCount); }
    // The header in front of a data address handed out by a pool.
    static Ze_BufferData* FromData(void* data) noexcept { return static_cast<Ze_BufferData*>(data) - 1; }
};
static_assert(sizeof(Ze_BufferData) == 16, "data behind the header stays 16-byte aligned");

class Ze_ObjBufPool;

// A pooled element: its count, then the element's bytes.
struct Ze_ObjBufData {
    int chunkNumber;  // the chunk of the pool that holds the element; below 0: outside the pool
    int reserved[2];  // alignment only
    int refCount;     // owners; -1 marks a free slot; changed atomically

    void* object() noexcept { return this + 1; }
    const void* object() const noexcept { return this + 1; }
    // Atomic; both return the new count. The pool is not used.
    int AddRef(Ze_ObjBufPool*) noexcept { return osl::InterlockedIncrement(&refCount); }
    int Release(Ze_ObjBufPool*) noexcept { return osl::InterlockedDecrement(&refCount); }
    // The slot in front of an element address handed out by a pool.
    static Ze_ObjBufData* FromObject(void* object) noexcept { return static_cast<Ze_ObjBufData*>(object) - 1; }
};
static_assert(sizeof(Ze_ObjBufData) == 16, "elements stay 16-byte aligned");

// Header of one chunk of a pool; a bit per slot (set: free) and the slots
// follow it.
struct Ze_PoolChunk {
    Ze_PoolChunk* prev;
    Ze_PoolChunk* next;
    int used;                   // slots handed out
    int firstFree;              // every slot in front of this one is in use
    int fresh;                  // slots from here on were never handed out
    int number;                 // its index in the pool's table of chunks
    bool zeroed;                // its slots from `fresh` on are zero already
    unsigned long long serial;  // order of creation: chunks are linked at the end
};

// The chain of chunks behind both pool kinds: equal slots whose count word
// (at a fixed offset) is -1 while the slot is free.
class Ze_PoolChain {
public:
    Ze_PoolChain(const Ze_PoolChain&) = delete;
    Ze_PoolChain& operator=(const Ze_PoolChain&) = delete;

    // Frees every chunk, whatever is still in use.
    void FreeAll() ZE_EXCLUDES(m_mutex);

    // Up to n free slots under one lock, each as TakeSlot gives it; returns
    // how many were had (fewer only when no memory is left).
    int TakeSlots(void** slots, int n) ZE_EXCLUDES(m_mutex);
    // Gives n slots back under one lock, each as GiveSlot does; null
    // entries are skipped.
    void GiveSlots(void* const* slots, int n) ZE_EXCLUDES(m_mutex);
    // Slots handed out and not given back, those that threads keep in
    // their stocks included; walks every chunk under the lock.
    int CountUsedSlots() ZE_EXCLUDES(m_mutex);
    // Whether the address is a slot of a live chunk of this pool. Takes no
    // lock: meant for a slot that the caller holds, whose chunk cannot go
    // away meanwhile.
    bool Contains(const void* slot) const noexcept;

protected:
    // What a slot holds when it is handed out for the first time: zero
    // bytes, or whatever its memory held (for blocks that promise nothing
    // of their data, which their users write before they read).
    enum class FreshSlots { Zero, Unset };

    // Each slot has an int count word and an int chunk number word at the
    // given offsets.
    Ze_PoolChain(std::size_t slotSize, int perChunk, std::size_t countOffset, std::size_t numberOffset,
                 FreshSlots fresh);
    ~Ze_PoolChain();

    // A free slot with its count set to 1, or null when no memory is left.
    [[nodiscard]] void* TakeSlot() ZE_EXCLUDES(m_mutex);
    // Returns a slot; an address that lies in no chunk is left alone.
    void GiveSlot(void* slot) ZE_EXCLUDES(m_mutex);

    // Fresh slots are handed out as their memory is, not cleared: for
    // elements that their users build whole before reading. Set before the
    // pool is used.
    void LeaveFreshSlotsUnset() noexcept { m_freshSlots = FreshSlots::Unset; }

    // Not locked; the caller holds the mutex.
    void FreeDataChain() ZE_REQUIRES(m_mutex);
    Ze_PoolChunk* GetFreeDataBlock() const ZE_REQUIRES(m_mutex);
    Ze_PoolChunk* GetLastDataBlock() const ZE_REQUIRES(m_mutex);

private:
    unsigned char* SlotsOf(Ze_PoolChunk* chunk) const noexcept;
    Ze_PoolChunk* NewChunk() ZE_REQUIRES(m_mutex);
    // Memory for a chunk: a kept spare or a fresh heap block, zeroed by the
    // heap when fresh slots are to be zero (then *zeroed is set).
    void* ChunkMemory(bool* zeroed) ZE_REQUIRES(m_mutex);
    // Keeps the memory of an unlinked chunk as a spare while the spares stay
    // within their bound, else gives it back to the heap.
    void KeepOrFree(Ze_PoolChunk* chunk) ZE_REQUIRES(m_mutex);
    void FreeSpares() ZE_REQUIRES(m_mutex);
    void LinkAtEnd(Ze_PoolChunk* chunk) ZE_REQUIRES(m_mutex);
    void Unlink(Ze_PoolChunk* chunk) ZE_REQUIRES(m_mutex);
    // The chunk named by the slot's number word when the slot lies in it,
    // with the slot's index there; null for an address that is no slot of a
    // live chunk.
    Ze_PoolChunk* ChunkOf(const void* slot, int* index) const noexcept;

    std::size_t m_slotSize;
    int m_perChunk;
    std::size_t m_countOffset;
    std::size_t m_numberOffset;
    std::size_t m_slotsOffset;  // from the chunk's start
    std::size_t m_chunkSize;    // 0: more than memory can hold
    FreshSlots m_freshSlots;
    int m_spareLimit;  // spare chunks kept at most
    // The chain and its tables change only under m_mutex; the sizes above
    // are fixed at construction.
    Ze_PoolMutex m_mutex;
    Ze_PoolChunk* m_first ZE_GUARDED_BY(m_mutex) = nullptr;
    Ze_PoolChunk* m_last ZE_GUARDED_BY(m_mutex) = nullptr;
    unsigned long long m_nextSerial ZE_GUARDED_BY(m_mutex) = 0;
    // The live chunks by number (null: a number not in use), so that a slot
    // given back finds its chunk from its number word; an address that lies
    // in no chunk fails the check against the chunk found. Written under
    // m_mutex, read also without it (Contains).
    Ze_PoolChunkTable m_chunksByNumber;
    int m_numbersIssued ZE_GUARDED_BY(m_mutex) = 0;
    std::vector<int> m_unusedNumbers ZE_GUARDED_BY(m_mutex);
    // Where the search for a chunk with room starts: every chunk in front of
    // it is full (null: the head). Saves walking the full chunks of a pool
    // that holds many live elements; the chunk found is the same.
    Ze_PoolChunk* m_searchFrom ZE_GUARDED_BY(m_mutex) = nullptr;
    // Emptied chunks whose memory is kept for the next chunk the chain needs
    // (linked by next), so that a pool that fills and empties in bursts does
    // not go to the heap for each. They are no part of the chain.
    Ze_PoolChunk* m_spares ZE_GUARDED_BY(m_mutex) = nullptr;
    int m_spareCount ZE_GUARDED_BY(m_mutex) = 0;
};

// A pool of data blocks of one size, and the size-class allocator.
class Ze_BufferPool : public Ze_PoolChain {
public:
    using Ze_Plexus = Ze_PoolChunk;

    // The largest size class; bigger blocks come from the heap in steps of it.
    static constexpr int kLargestClassSize = 8192;
    // Class i holds blocks of 32 << i bytes.
    static constexpr int kClassCount = 9;

    // The pool of size class index (0 .. kClassCount - 1), for callers that
    // take many blocks of a class at once (TakeSlots, GiveSlots).
    static Ze_BufferPool& ClassPool(int index) noexcept;

    // A block size below 1 becomes 64, others are rounded up to a multiple
    // of 4; fewer than 1 block per chunk becomes 1.
    Ze_BufferPool(int blockSize, int perPlexus);
    ~Ze_BufferPool();

    int GetAllocSize() const noexcept { return m_blockSize; }
    // {refCount 1, capacity blockSize, length 0}, or null when out of memory.
    [[nodiscard]] Ze_BufferData* Alloc();
    // Null is ignored.
    void Free(Ze_BufferData* block);

    // A block that holds n bytes: {1, class size, n} from the size classes
    // (32 to 8192 bytes), or from the heap with the capacity rounded up to a
    // multiple of 8192. Null when out of memory or n is negative.
    [[nodiscard]] static Ze_BufferData* AllocBuffer(int n);
    // Back to the class pool of its capacity, or to the heap.
    static void FreeBuffer(Ze_BufferData* block);
    // A heap block of one owner resized to hold n bytes, its capacity
    // rounded as AllocBuffer rounds it: the heap grows or shrinks it where
    // it lies when it can, else moves it, keeping the data up to the smaller
    // capacity; the length stays. Null (the block unchanged) for a class
    // block, for n within the largest class, or when no memory is left.
    [[nodiscard]] static Ze_BufferData* ResizeHeapBuffer(Ze_BufferData* block, int n);
    // The capacity AllocBuffer(n) would give; 0 for n = 0.
    static int GetBufferGroup(int n);

private:
    int m_blockSize;
};

// A named pool of fixed-size elements.
class Ze_ObjBufPool : public Ze_PoolChain {
public:
    using Ze_ObjPlexus = Ze_PoolChunk;

    // Keeps at most 31 characters of the name (null: empty); an element size
    // below 1 becomes 32, others are rounded up to a multiple of 4.
    Ze_ObjBufPool(const char* name, int objSize, int perBlock);
    ~Ze_ObjBufPool();

    const char* GetName() const noexcept { return m_name; }
    int GetObjectSize() const noexcept { return m_objSize; }
    // A slot with refCount 1 and the element bytes untouched; null when out
    // of memory.
    [[nodiscard]] Ze_ObjBufData* Alloc();
    // Null is ignored.
    void Free(Ze_ObjBufData* slot);
    // Gives n slots back as Free does with each (null entries are skipped):
    // under one lock, or into the thread's stock.
    void FreeSlots(void* const* slots, int n);

    // Lets each thread keep a stock of free slots of this pool, so that
    // Alloc and Free take the pool's lock once per half stock rather than
    // per slot. Only for a pool that outlives every thread using it (the
    // pool of a handler in static storage): a thread hands its stock back
    // when it ends. Slots in a stock count as used, so "the first free slot
    // of the first chunk" and "an emptied chunk is given back at once" hold
    // once the stocks have let their slots go. Set before the pool is used.
    void UseThreadStocks() noexcept { m_threadStocks = true; }
    bool UsesThreadStocks() const noexcept { return m_threadStocks; }
    // Says that every element is built whole in its slot before it is
    // read (a constructor that writes each member), so that new chunks
    // need not be cleared: they come from the heap as they are. Set before
    // the pool is used.
    void BuildsElementsWhole() noexcept { LeaveFreshSlotsUnset(); }

    // Up to n slots as Alloc gives them, taken in one go: from the
    // thread's stock, refilled a batch at a time, or under one lock.
    // Returns how many (fewer only when no memory is left). Slots left
    // unused go back with FreeSlots.
    int AllocSlots(Ze_ObjBufData** slots, int n);

private:
    char m_name[32];
    int m_objSize;
    bool m_threadStocks = false;
};

// Builds the size-class pools before the first static object of any file
// that includes this header, and destroys them after the last one.
class Ze_BufferPoolInit {
public:
    Ze_BufferPoolInit();
    ~Ze_BufferPoolInit();
    Ze_BufferPoolInit(const Ze_BufferPoolInit&) = delete;
    Ze_BufferPoolInit& operator=(const Ze_BufferPoolInit&) = delete;
};
static Ze_BufferPoolInit ze_bufferPoolInit;

// Pooled memory for plain C-style use: the data address behind a block.
[[nodiscard]] void* _ze_malloc(int n);
// Returns the block in front of p to its pool; null is ignored.
void ze_free(void* p);
// n <= 0 frees p; a null p allocates; a block whose capacity holds n bytes
// is returned as it is; otherwise the data move to a larger block. When no
// larger block can be had, null is returned and p stays valid.
[[nodiscard]] void* _ze_realloc(void* p, int n);
