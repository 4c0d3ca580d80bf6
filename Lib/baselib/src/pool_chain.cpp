// The chunk chain shared by the buffer pools and the element pools.
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "osl/kernel/interlocked.h"
#include "pool_lock.h"
#include "ze_pool.h"

namespace {

constexpr std::size_t kSlotAlign = 16;

constexpr std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

// The slots start behind the chunk header, aligned like the slots themselves.
constexpr std::size_t kChunkHeaderSize = RoundUp(sizeof(Ze_PoolChunk), kSlotAlign);

bool Contains(const unsigned char* first, const unsigned char* last, const void* p) {
    std::less_equal<const void*> le;
    return le(first, p) && le(p, last);
}

}  // namespace

Ze_PoolChain::Ze_PoolChain(std::size_t slotSize, int perChunk, std::size_t countOffset)
    : m_slotSize(RoundUp(slotSize, kSlotAlign)), m_perChunk(perChunk < 1 ? 1 : perChunk), m_countOffset(countOffset) {}

Ze_PoolChain::~Ze_PoolChain() { FreeDataChain(); }

unsigned char* Ze_PoolChain::SlotsOf(Ze_PoolChunk* chunk) const noexcept {
    return reinterpret_cast<unsigned char*>(chunk) + kChunkHeaderSize;
}

int* Ze_PoolChain::CountOf(void* slot) const noexcept {
    return reinterpret_cast<int*>(static_cast<unsigned char*>(slot) + m_countOffset);
}

Ze_PoolChunk* Ze_PoolChain::NewChunk() const {
    const std::size_t slots = static_cast<std::size_t>(m_perChunk);
    if (m_slotSize > (SIZE_MAX - kChunkHeaderSize) / slots) return nullptr;
    void* memory = std::calloc(1, kChunkHeaderSize + slots * m_slotSize);
    if (!memory) return nullptr;
    auto* chunk = static_cast<Ze_PoolChunk*>(memory);
    unsigned char* slot = SlotsOf(chunk);
    for (int i = 0; i < m_perChunk; ++i, slot += m_slotSize) *CountOf(slot) = -1;
    return chunk;
}

void* Ze_PoolChain::TakeSlot() {
    Ze_MutexHold hold(m_mutex);
    Ze_PoolChunk* chunk = GetFreeDataBlock();
    if (!chunk) {
        chunk = NewChunk();
        if (!chunk) return nullptr;
        Ze_PoolChunk* last = GetLastDataBlock();
        chunk->prev = last;
        if (last)
            last->next = chunk;
        else
            m_first = chunk;
    }
    m_searchFrom = chunk;
    unsigned char* slot = SlotsOf(chunk);
    for (int i = 0; i < m_perChunk; ++i, slot += m_slotSize) {
        int* count = CountOf(slot);
        if (osl::InterlockedRead(count) < 0) {
            osl::InterlockedWrite(count, 0);
            ++chunk->used;
            osl::InterlockedWrite(count, 1);
            return slot;
        }
    }
    return nullptr;  // not reached: a chunk below its slot count has a free slot
}

void Ze_PoolChain::GiveSlot(void* slot) {
    if (!slot) return;
    Ze_MutexHold hold(m_mutex);
    const std::size_t span = static_cast<std::size_t>(m_perChunk - 1) * m_slotSize;
    const Ze_PoolChunk* searchStart = m_searchFrom ? m_searchFrom : m_first;
    bool pastSearchStart = false;
    for (Ze_PoolChunk* chunk = m_first; chunk; chunk = chunk->next) {
        unsigned char* first = SlotsOf(chunk);
        if (!Contains(first, first + span, slot)) {
            pastSearchStart = pastSearchStart || chunk == searchStart;
            continue;
        }
        const auto offset = reinterpret_cast<std::uintptr_t>(slot) - reinterpret_cast<std::uintptr_t>(first);
        if (offset % m_slotSize != 0) return;
        int* count = CountOf(slot);
        // A slot still counted as used (given back without a final release)
        // is counted free as well; a slot that is already free changes nothing.
        if (osl::InterlockedRead(count) < 0) return;
        osl::InterlockedWrite(count, -1);
        --chunk->used;
        if (!pastSearchStart) m_searchFrom = chunk;  // the first chunk with room now
        if (chunk->used == 0 && chunk != m_first) {
            if (m_searchFrom == chunk) m_searchFrom = chunk->prev;  // full, as all in front of it
            chunk->prev->next = chunk->next;
            if (chunk->next) chunk->next->prev = chunk->prev;
            std::free(chunk);
        }
        return;
    }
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
    m_searchFrom = nullptr;
}

Ze_PoolChunk* Ze_PoolChain::GetFreeDataBlock() const {
    for (Ze_PoolChunk* chunk = m_searchFrom ? m_searchFrom : m_first; chunk; chunk = chunk->next)
        if (chunk->used < m_perChunk) return chunk;
    return nullptr;
}

Ze_PoolChunk* Ze_PoolChain::GetLastDataBlock() const {
    Ze_PoolChunk* chunk = m_first;
    while (chunk && chunk->next) chunk = chunk->next;
    return chunk;
}
