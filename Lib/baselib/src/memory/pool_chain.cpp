// The chunk chain shared by the buffer pools and the element pools.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "osl/kernel/interlocked.h"
#include "pool_free_bits.h"
#include "pool_lock.h"
#include "pool_room_heap.h"
#include "ze_pool.h"

namespace {

constexpr std::size_t kSlotAlign = 16;

constexpr std::size_t RoundUp(std::size_t n, std::size_t to) {
    return (n + to - 1) / to * to;
}

// Behind the chunk header lie its links among the chunks with room, then
// its free-slot bits, then the slots.
constexpr std::size_t kBitsOffset = RoundUp(ze_pool_room::kLinksEnd, alignof(ze_pool_bits::Word));

ze_pool_bits::Word* FreeBitsOf(Ze_PoolChunk* chunk) noexcept {
    return reinterpret_cast<ze_pool_bits::Word*>(reinterpret_cast<unsigned char*>(chunk) + kBitsOffset);
}

// Each pool keeps the memory of emptied chunks up to about this many bytes
// (one chunk at least) for the chunks it makes next; beyond it, an emptied
// chunk goes back to the heap at once.
constexpr std::size_t kSpareBytes = std::size_t{1} << 20;

int SpareLimit(std::size_t chunkSize) {
    if (chunkSize == 0)
        return 0;
    const std::size_t limit = kSpareBytes / chunkSize;
    return limit < 1 ? 1 : static_cast<int>(limit);
}

// Bytes of a chunk of the given slots, or 0 when that does not fit in memory.
std::size_t ChunkSize(std::size_t slotsOffset, std::size_t slotSize, int perChunk) {
    const auto slots = static_cast<std::size_t>(perChunk);
    if (slotSize > (SIZE_MAX - slotsOffset) / slots)
        return 0;
    return slotsOffset + slots * slotSize;
}

// The index of the slot at an address among perChunk slots from first on;
// -1 when the address is no slot boundary there. The chunks span less than
// 4 GiB, so the index is found with a 32-bit division, which costs a
// fraction of a 64-bit one.
inline int SlotIndex(const void* slot, std::uintptr_t first, int perChunk, std::size_t slotSize) noexcept {
    const auto address = reinterpret_cast<std::uintptr_t>(slot);
    const std::uintptr_t span = static_cast<std::uintptr_t>(perChunk - 1) * slotSize;
    if (address < first || address - first > span)
        return -1;
    const auto offset = static_cast<std::uint32_t>(address - first);
    const auto size = static_cast<std::uint32_t>(slotSize);
    const std::uint32_t at = offset / size;
    return at * size == offset ? static_cast<int>(at) : -1;
}

}  // namespace

Ze_PoolChain::Ze_PoolChain(std::size_t slotSize, int perChunk, std::size_t countOffset, std::size_t numberOffset,
                           FreshSlots fresh)
    : m_slotSize(RoundUp(slotSize, kSlotAlign)),
      m_perChunk(perChunk < 1 ? 1 : perChunk),
      m_countOffset(countOffset),
      m_numberOffset(numberOffset),
      m_slotsOffset(RoundUp(kBitsOffset + ze_pool_bits::WordsFor(m_perChunk) * sizeof(ze_pool_bits::Word), kSlotAlign)),
      m_chunkSize(ChunkSize(m_slotsOffset, m_slotSize, m_perChunk)),
      m_freshSlots(fresh),
      m_spareLimit(SpareLimit(m_chunkSize)) {}

Ze_PoolChain::~Ze_PoolChain() {
    FreeDataChain();
}

inline unsigned char* Ze_PoolChain::SlotsOf(Ze_PoolChunk* chunk) const noexcept {
    return reinterpret_cast<unsigned char*>(chunk) + m_slotsOffset;
}

// Only the header and the free bits are set up here. Where fresh slots are
// to be zero, new memory comes zeroed from the heap (which knows when it is
// zero already and then does not touch it), and a slot of a spare chunk is
// cleared when it is handed out for the first time, so a spare chunk starts
// as zero as a new one. Other slots are left as their memory is.
Ze_PoolChunk* Ze_PoolChain::NewChunk() {
    if (m_chunkSize == 0)
        return nullptr;
    const bool reuse = !m_unusedNumbers.empty();
    const int number = reuse ? m_unusedNumbers.back() : m_numbersIssued;
    if (!reuse) {
        try {
            // Room for every number in use, so that giving one back cannot
            // fail; doubled when short, so that a pool growing to n chunks
            // copies the list only log n times.
            const std::size_t needed = static_cast<std::size_t>(m_numbersIssued) + 1;
            if (m_unusedNumbers.capacity() < needed)
                m_unusedNumbers.reserve(std::max(needed, 2 * m_unusedNumbers.capacity()));
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    bool zeroed = false;
    void* memory = ChunkMemory(&zeroed);
    if (!memory)
        return nullptr;
    auto* chunk = static_cast<Ze_PoolChunk*>(memory);
    if (!m_chunksByNumber.Store(number, chunk)) {
        KeepOrFree(chunk);
        return nullptr;
    }
    if (reuse)
        m_unusedNumbers.pop_back();
    else
        ++m_numbersIssued;
    chunk->number = number;
    chunk->used = 0;
    chunk->firstFree = 0;
    chunk->fresh = 0;
    chunk->zeroed = zeroed;
    ze_pool_bits::MarkAllFree(FreeBitsOf(chunk), m_perChunk);
    LinkAtEnd(chunk);
    ze_pool_room::Add(m_searchFrom, chunk);
    return chunk;
}

void* Ze_PoolChain::ChunkMemory(bool* zeroed) {
    *zeroed = false;
    if (!m_spares) {
        if (m_freshSlots == FreshSlots::Unset)
            return std::malloc(m_chunkSize);
        *zeroed = true;
        return std::calloc(1, m_chunkSize);
    }
    Ze_PoolChunk* spare = m_spares;
    m_spares = spare->next;
    --m_spareCount;
    return spare;
}

void Ze_PoolChain::KeepOrFree(Ze_PoolChunk* chunk) {
    if (m_spareCount >= m_spareLimit) {
        std::free(chunk);
        return;
    }
    chunk->next = m_spares;
    m_spares = chunk;
    ++m_spareCount;
}

void Ze_PoolChain::FreeSpares() {
    while (m_spares) {
        Ze_PoolChunk* next = m_spares->next;
        std::free(m_spares);
        m_spares = next;
    }
    m_spareCount = 0;
}

void Ze_PoolChain::LinkAtEnd(Ze_PoolChunk* chunk) {
    chunk->serial = m_nextSerial++;
    chunk->prev = m_last;
    chunk->next = nullptr;
    if (m_last)
        m_last->next = chunk;
    else
        m_first = chunk;
    m_last = chunk;
}

void Ze_PoolChain::Unlink(Ze_PoolChunk* chunk) {
    m_chunksByNumber.Store(chunk->number, nullptr);
    m_unusedNumbers.push_back(chunk->number);
    (chunk->prev ? chunk->prev->next : m_first) = chunk->next;
    (chunk->next ? chunk->next->prev : m_last) = chunk->prev;
}

inline Ze_PoolChunk* Ze_PoolChain::ChunkOf(const void* slot, int* index) const noexcept {
    int number = 0;
    std::memcpy(&number, static_cast<const unsigned char*>(slot) + m_numberOffset, sizeof number);
    Ze_PoolChunk* chunk = m_chunksByNumber.Find(number);
    if (!chunk)
        return nullptr;
    *index = SlotIndex(slot, reinterpret_cast<std::uintptr_t>(SlotsOf(chunk)), m_perChunk, m_slotSize);
    return *index >= 0 ? chunk : nullptr;
}

bool Ze_PoolChain::Contains(const void* slot) const noexcept {
    int index = 0;
    return slot && ChunkOf(slot, &index);
}

void* Ze_PoolChain::TakeSlot() {
    void* slot = nullptr;
    return TakeSlots(&slot, 1) == 1 ? slot : nullptr;
}

// The same slots, in the same order, as n calls of TakeSlot would give:
// each chunk with room hands out its lowest free slots in one pass over its
// free bits, rather than being searched for again per slot.
int Ze_PoolChain::TakeSlots(void** slots, int n) {
    Ze_MutexHold hold(m_mutex);
    // Fixed sizes in locals: the stores below could alias the members.
    const std::size_t slotSize = m_slotSize;
    const std::size_t numberOffset = m_numberOffset;
    const std::size_t countOffset = m_countOffset;
    int taken = 0;
    while (taken < n) {
        Ze_PoolChunk* chunk = GetFreeDataBlock();
        if (!chunk) {
            chunk = NewChunk();
            if (!chunk)
                break;
        }
        const int want = std::min(n - taken, m_perChunk - chunk->used);
        const bool clear = m_freshSlots == FreshSlots::Zero && !chunk->zeroed;
        unsigned char* const first = SlotsOf(chunk);
        ze_pool_bits::Word* freeBits = FreeBitsOf(chunk);
        std::size_t word = static_cast<std::size_t>(chunk->firstFree) / ze_pool_bits::kWordBits;
        const int number = chunk->number;
        int fresh = chunk->fresh;
        int got = 0;
        int index = 0;
        while (got < want) {
            ze_pool_bits::Word bits = freeBits[word];
            while (bits != 0 && got < want) {
                index = static_cast<int>(word) * ze_pool_bits::kWordBits + std::countr_zero(bits);
                bits &= bits - 1;
                unsigned char* slot = first + static_cast<std::size_t>(index) * slotSize;
                // The lowest free slot is always taken, so the slots handed
                // out so far are the ones in front of `fresh`.
                if (index >= fresh) {
                    if (clear)
                        std::memset(slot, 0, slotSize);
                    fresh = index + 1;
                }
                std::memcpy(slot + numberOffset, &number, sizeof number);
                osl::InterlockedWrite(reinterpret_cast<int*>(slot + countOffset), 1);
                slots[taken + got++] = slot;
            }
            freeBits[word] = bits;
            ++word;
        }
        chunk->fresh = fresh;
        chunk->used += got;
        chunk->firstFree = index + 1;
        if (chunk->used == m_perChunk)
            ze_pool_room::Remove(m_searchFrom, chunk);
        taken += got;
    }
    return taken;
}

void Ze_PoolChain::GiveSlot(void* slot) {
    if (slot)
        GiveSlots(&slot, 1);
}

// Slots of a batch mostly share their chunk: the chunk found for one slot's
// number serves the following slots with the same number, and the chunk's
// own counts are brought up to date once per such run. A chunk emptied by a
// run is its last freed slot's doing, so it leaves the chain at the run's
// end: any later slot of it in the run is free already and left alone.
void Ze_PoolChain::GiveSlots(void* const* slots, int n) {
    if (n <= 0)
        return;
    Ze_MutexHold hold(m_mutex);
    // Fixed sizes in locals: the stores below could alias the members.
    const std::size_t slotSize = m_slotSize;
    const auto size32 = static_cast<std::uint32_t>(slotSize);
    const std::uintptr_t span = static_cast<std::uintptr_t>(m_perChunk - 1) * slotSize;
    const std::size_t numberOffset = m_numberOffset;
    const std::size_t countOffset = m_countOffset;
    Ze_PoolChunk* chunk = nullptr;
    int number = -1;
    std::uintptr_t first = 0;
    int fresh = 0;
    ze_pool_bits::Word* freeBits = nullptr;
    int freed = 0;   // slots of the current run given back
    int lowest = 0;  // the lowest of them
    const auto endRun = [&]() ZE_REQUIRES(m_mutex) {
        if (freed == 0)
            return;
        const bool hadRoom = chunk->used < m_perChunk;
        chunk->used -= freed;
        if (lowest < chunk->firstFree)
            chunk->firstFree = lowest;
        if (chunk->used == 0 && chunk != m_first) {
            if (hadRoom)
                ze_pool_room::Remove(m_searchFrom, chunk);
            Unlink(chunk);
            KeepOrFree(chunk);
        } else if (!hadRoom) {
            ze_pool_room::Add(m_searchFrom, chunk);
        }
        freed = 0;
    };
    for (int i = 0; i < n; ++i) {
        auto* slot = static_cast<unsigned char*>(slots[i]);
        if (!slot)
            continue;
        int slotNumber = 0;
        std::memcpy(&slotNumber, slot + numberOffset, sizeof slotNumber);
        if (!chunk || slotNumber != number) {
            endRun();
            chunk = m_chunksByNumber.Find(slotNumber);
            number = slotNumber;
            if (!chunk)
                continue;
            first = reinterpret_cast<std::uintptr_t>(SlotsOf(chunk));
            fresh = chunk->fresh;
            freeBits = FreeBitsOf(chunk);
        }
        // An address in front of the chunk wraps around to beyond the span.
        const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(slot) - first;
        if (offset > span)
            continue;
        const std::uint32_t index = static_cast<std::uint32_t>(offset) / size32;
        if (index * size32 != offset || index >= static_cast<std::uint32_t>(fresh))
            continue;  // no slot boundary, or never handed out and so free
        int* count = reinterpret_cast<int*>(slot + countOffset);
        if (osl::InterlockedRead(count) < 0)
            continue;
        osl::InterlockedWrite(count, -1);
        ze_pool_bits::MarkFree(freeBits, static_cast<int>(index));
        if (freed == 0 || static_cast<int>(index) < lowest)
            lowest = static_cast<int>(index);
        ++freed;
    }
    if (chunk)
        endRun();
}

int Ze_PoolChain::CountUsedSlots() {
    Ze_MutexHold hold(m_mutex);
    int used = 0;
    for (const Ze_PoolChunk* chunk = m_first; chunk; chunk = chunk->next)
        used += chunk->used;
    return used;
}

void Ze_PoolChain::FreeAll() {
    Ze_MutexHold hold(m_mutex);
    FreeDataChain();
}

void Ze_PoolChain::FreeDataChain() {
    Ze_PoolChunk* chunk = m_first;
    while (chunk) {
        Ze_PoolChunk* next = chunk->next;
        std::free(chunk);
        chunk = next;
    }
    m_first = nullptr;
    m_last = nullptr;
    m_searchFrom = nullptr;
    m_chunksByNumber.Clear();
    m_numbersIssued = 0;
    m_unusedNumbers.clear();
    FreeSpares();
}

// The chunks with room form a heap whose root, the first of them in chain
// order, is kept in m_searchFrom (null: every chunk is full), so no full
// chunk is walked to find it.
Ze_PoolChunk* Ze_PoolChain::GetFreeDataBlock() const {
    return m_searchFrom;
}

Ze_PoolChunk* Ze_PoolChain::GetLastDataBlock() const {
    return m_last;
}
