// The chunk chain shared by the buffer pools and the element pools.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>

#include "osl/kernel/interlocked.h"
#include "pool_lock.h"
#include "ze_pool.h"

namespace {

constexpr std::size_t kSlotAlign = 16;

// Rounds up to a multiple of `to`: RoundUp(40, 16) is 55 / 16 * 16 = 48.
constexpr std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

// The slots start behind the chunk header, aligned like the slots themselves.
constexpr std::size_t kChunkHeaderSize = RoundUp(sizeof(Ze_PoolChunk), kSlotAlign);

bool Contains(const unsigned char* first, const unsigned char* last, const void* p) {
    // std::less_equal gives a total order even for pointers into unrelated blocks, where the
    // built-in <= promises none.
    std::less_equal<const void*> le;
    return le(first, p) && le(p, last);
}

}  // namespace

// Rounding the slot size keeps every slot on a 16-byte boundary once the first one is. At least
// one slot per chunk also keeps the division in NewChunk valid.
Ze_PoolChain::Ze_PoolChain(std::size_t slotSize, int perChunk, std::size_t countOffset)
    : m_slotSize(RoundUp(slotSize, kSlotAlign)), m_perChunk(perChunk < 1 ? 1 : perChunk), m_countOffset(countOffset) {}

Ze_PoolChain::~Ze_PoolChain() { FreeDataChain(); }

unsigned char* Ze_PoolChain::SlotsOf(Ze_PoolChunk* chunk) const noexcept {
    return reinterpret_cast<unsigned char*>(chunk) + kChunkHeaderSize;
}

int* Ze_PoolChain::CountOf(void* slot) const noexcept {
    return reinterpret_cast<int*>(static_cast<unsigned char*>(slot) + m_countOffset);
}

Ze_PoolChunk* Ze_PoolChain::NewChunk() {
    const std::size_t slots = static_cast<std::size_t>(m_perChunk);
    // Tested by division, because the product in the calloc size below could itself wrap around.
    if (m_slotSize > (SIZE_MAX - kChunkHeaderSize) / slots) return nullptr;
    // Zeroed memory gives the header used = 0 and firstFree = 0, so only the count words need
    // setting: -1 marks a slot as free.
    void* memory = std::calloc(1, kChunkHeaderSize + slots * m_slotSize);
    if (!memory) return nullptr;
    auto* chunk = static_cast<Ze_PoolChunk*>(memory);
    unsigned char* slot = SlotsOf(chunk);
    for (int i = 0; i < m_perChunk; ++i, slot += m_slotSize) *CountOf(slot) = -1;
    // LinkAtEnd can throw only in its first step, before the chunk is in any list, so freeing the
    // memory undoes everything.
    try {
        LinkAtEnd(chunk);
    } catch (const std::bad_alloc&) {
        std::free(chunk);
        return nullptr;
    }
    return chunk;
}

namespace {

bool AddressBefore(const Ze_PoolChunk* a, const Ze_PoolChunk* b) {
    return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
}

}  // namespace

void Ze_PoolChain::LinkAtEnd(Ze_PoolChunk* chunk) {
    // Kept sorted by address for the binary search in ChunkOf. The insertion comes first because
    // it may throw; the links below cannot.
    m_byAddress.insert(std::upper_bound(m_byAddress.begin(), m_byAddress.end(), chunk, AddressBefore), chunk);
    // Serials rise along the chain, so GiveSlot can tell which of two chunks comes first without
    // walking it.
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
    const auto at = std::lower_bound(m_byAddress.begin(), m_byAddress.end(), chunk, AddressBefore);
    if (at != m_byAddress.end() && *at == chunk) m_byAddress.erase(at);
    (chunk->prev ? chunk->prev->next : m_first) = chunk->next;
    (chunk->next ? chunk->next->prev : m_last) = chunk->prev;
}

Ze_PoolChunk* Ze_PoolChain::ChunkOf(const void* slot) const {
    const auto address = reinterpret_cast<std::uintptr_t>(slot);
    // The last chunk that starts at or before the address.
    const auto after = std::upper_bound(m_byAddress.begin(), m_byAddress.end(), address,
                                        [](std::uintptr_t a, const Ze_PoolChunk* c) {
                                            return a < reinterpret_cast<std::uintptr_t>(c);
                                        });
    if (after == m_byAddress.begin()) return nullptr;
    Ze_PoolChunk* chunk = *(after - 1);
    unsigned char* first = SlotsOf(chunk);
    // Distance to the start of the last slot, not to its end. With 4 slots of 48 bytes it is 144,
    // so offset 144 is accepted and 150 is not.
    const std::size_t span = static_cast<std::size_t>(m_perChunk - 1) * m_slotSize;
    return Contains(first, first + span, slot) ? chunk : nullptr;
}

void* Ze_PoolChain::TakeSlot() {
    Ze_MutexHold hold(m_mutex);
    Ze_PoolChunk* chunk = GetFreeDataBlock();
    if (!chunk) {
        chunk = NewChunk();
        if (!chunk) return nullptr;
    }
    // Every chunk in front of m_searchFrom is full. This holds for a new chunk too, as one is made
    // only when the search found no room and it is linked at the end.
    m_searchFrom = chunk;
    // No slot below firstFree is free, so the scan may start there and still finds the lowest free
    // one.
    unsigned char* slot = SlotsOf(chunk) + static_cast<std::size_t>(chunk->firstFree) * m_slotSize;
    for (int i = chunk->firstFree; i < m_perChunk; ++i, slot += m_slotSize) {
        int* count = CountOf(slot);
        if (osl::InterlockedRead(count) < 0) {
            osl::InterlockedWrite(count, 0);
            ++chunk->used;
            chunk->firstFree = i + 1;
            osl::InterlockedWrite(count, 1);
            return slot;
        }
    }
    return nullptr;  // not reached: a chunk below its slot count has a free slot
}

void Ze_PoolChain::GiveSlot(void* slot) {
    if (!slot) return;
    Ze_MutexHold hold(m_mutex);
    Ze_PoolChunk* chunk = ChunkOf(slot);
    if (!chunk) return;
    const auto offset = reinterpret_cast<std::uintptr_t>(slot) - reinterpret_cast<std::uintptr_t>(SlotsOf(chunk));
    // Ignores a pointer into the middle of a slot: with 48-byte slots, offset 96 is slot 2, while
    // offset 100 leaves 4 and is turned away.
    if (offset % m_slotSize != 0) return;
    int* count = CountOf(slot);
    // A slot still counted as used (given back without a final release)
    // is counted free as well; a slot that is already free changes nothing.
    if (osl::InterlockedRead(count) < 0) return;
    osl::InterlockedWrite(count, -1);
    --chunk->used;
    const int index = static_cast<int>(offset / m_slotSize);
    // Lowered only, so that it stays at or below the lowest free slot; TakeSlot raises it again.
    if (index < chunk->firstFree) chunk->firstFree = index;
    // The first chunk with room may now lie in front of the search start.
    if (m_searchFrom && chunk->serial < m_searchFrom->serial) m_searchFrom = chunk;
    // The first chunk stays even when empty, so a pool going back and forth between no slot and
    // one does not allocate each time. Any other chunk therefore has a predecessor for the search
    // start to fall back to.
    if (chunk->used == 0 && chunk != m_first) {
        if (m_searchFrom == chunk) m_searchFrom = chunk->prev;  // full, as all in front of it
        Unlink(chunk);
        std::free(chunk);
    }
}

void Ze_PoolChain::FreeAll() {
    Ze_MutexHold hold(m_mutex);
    FreeDataChain();
}

// Takes no lock itself: FreeAll holds the mutex around it, and the destructor runs when no one
// else may use the pool. Slots still handed out become invalid, as used counts are not looked at.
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
    m_byAddress.clear();
}

Ze_PoolChunk* Ze_PoolChain::GetFreeDataBlock() const {
    // m_searchFrom is null until a slot is first taken and after FreeDataChain; the search then
    // starts at the first chunk.
    for (Ze_PoolChunk* chunk = m_searchFrom ? m_searchFrom : m_first; chunk; chunk = chunk->next)
        if (chunk->used < m_perChunk) return chunk;
    return nullptr;
}

Ze_PoolChunk* Ze_PoolChain::GetLastDataBlock() const { return m_last; }
