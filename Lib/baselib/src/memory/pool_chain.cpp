// The chunk chain shared by the buffer pools and the element pools.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "osl/kernel/interlocked.h"
#include "pool_free_bits.h"
#include "pool_lock.h"
#include "ze_pool.h"

namespace {

constexpr std::size_t kSlotAlign = 16;

constexpr std::size_t RoundUp(std::size_t n, std::size_t to) {
    return (n + to - 1) / to * to;
}

// The free-slot bits lie between the chunk header and the slots.
constexpr std::size_t kBitsOffset = RoundUp(sizeof(Ze_PoolChunk), alignof(ze_pool_bits::Word));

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

inline int* Ze_PoolChain::CountOf(void* slot) const noexcept {
    return reinterpret_cast<int*>(static_cast<unsigned char*>(slot) + m_countOffset);
}

inline int* Ze_PoolChain::NumberOf(void* slot) const noexcept {
    return reinterpret_cast<int*>(static_cast<unsigned char*>(slot) + m_numberOffset);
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

// The chunks span less than 4 GiB, so the slot's index is found with a
// 32-bit division, which costs a fraction of a 64-bit one.
inline Ze_PoolChunk* Ze_PoolChain::ChunkOf(const void* slot, int* index) const noexcept {
    int number = 0;
    std::memcpy(&number, static_cast<const unsigned char*>(slot) + m_numberOffset, sizeof number);
    Ze_PoolChunk* chunk = m_chunksByNumber.Find(number);
    if (!chunk)
        return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(slot);
    const auto first = reinterpret_cast<std::uintptr_t>(SlotsOf(chunk));
    const std::uintptr_t span = static_cast<std::uintptr_t>(m_perChunk - 1) * m_slotSize;
    if (address < first || address - first > span)
        return nullptr;
    const auto offset = static_cast<std::uint32_t>(address - first);
    const auto slotSize = static_cast<std::uint32_t>(m_slotSize);
    const std::uint32_t at = offset / slotSize;
    if (at * slotSize != offset)
        return nullptr;
    *index = static_cast<int>(at);
    return chunk;
}

bool Ze_PoolChain::Contains(const void* slot) const noexcept {
    int index = 0;
    return slot && ChunkOf(slot, &index);
}

void* Ze_PoolChain::TakeSlot() {
    Ze_MutexHold hold(m_mutex);
    return TakeLocked();
}

int Ze_PoolChain::TakeSlots(void** slots, int n) {
    Ze_MutexHold hold(m_mutex);
    int taken = 0;
    while (taken < n && (slots[taken] = TakeLocked()) != nullptr)
        ++taken;
    return taken;
}

inline void* Ze_PoolChain::TakeLocked() {
    Ze_PoolChunk* chunk = GetFreeDataBlock();
    if (!chunk) {
        chunk = NewChunk();
        if (!chunk)
            return nullptr;
    }
    m_searchFrom = chunk;
    ze_pool_bits::Word* freeBits = FreeBitsOf(chunk);
    const int index = ze_pool_bits::LowestFreeFrom(freeBits, chunk->firstFree);
    ze_pool_bits::MarkTaken(freeBits, index);
    ++chunk->used;
    chunk->firstFree = index + 1;
    unsigned char* slot = SlotsOf(chunk) + static_cast<std::size_t>(index) * m_slotSize;
    // The lowest free slot is always taken, so the slots handed out so far
    // are the ones in front of `fresh`.
    if (index >= chunk->fresh) {
        if (m_freshSlots == FreshSlots::Zero && !chunk->zeroed)
            std::memset(slot, 0, m_slotSize);
        chunk->fresh = index + 1;
    }
    *NumberOf(slot) = chunk->number;
    osl::InterlockedWrite(CountOf(slot), 1);
    return slot;
}

void Ze_PoolChain::GiveSlot(void* slot) {
    if (!slot)
        return;
    Ze_MutexHold hold(m_mutex);
    GiveLocked(slot);
}

void Ze_PoolChain::GiveSlots(void* const* slots, int n) {
    if (n <= 0)
        return;
    Ze_MutexHold hold(m_mutex);
    for (int i = 0; i < n; ++i)
        if (slots[i])
            GiveLocked(slots[i]);
}

inline void Ze_PoolChain::GiveLocked(void* slot) {
    int index = 0;
    Ze_PoolChunk* chunk = ChunkOf(slot, &index);
    if (!chunk)
        return;
    if (index >= chunk->fresh)
        return;  // never handed out, so free
    int* count = CountOf(slot);
    // A slot still counted as used (given back without a final release)
    // is counted free as well; a slot that is already free changes nothing.
    if (osl::InterlockedRead(count) < 0)
        return;
    osl::InterlockedWrite(count, -1);
    ze_pool_bits::MarkFree(FreeBitsOf(chunk), index);
    --chunk->used;
    if (index < chunk->firstFree)
        chunk->firstFree = index;
    // The first chunk with room may now lie in front of the search start.
    if (m_searchFrom && chunk->serial < m_searchFrom->serial)
        m_searchFrom = chunk;
    if (chunk->used == 0 && chunk != m_first) {
        if (m_searchFrom == chunk)
            m_searchFrom = chunk->prev;  // full, as all in front of it
        Unlink(chunk);
        KeepOrFree(chunk);
    }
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

Ze_PoolChunk* Ze_PoolChain::GetFreeDataBlock() const {
    for (Ze_PoolChunk* chunk = m_searchFrom ? m_searchFrom : m_first; chunk; chunk = chunk->next)
        if (chunk->used < m_perChunk)
            return chunk;
    return nullptr;
}

Ze_PoolChunk* Ze_PoolChain::GetLastDataBlock() const {
    return m_last;
}
