// The table of a pool's live chunks by number (ze_pool_chunks.h).
#include <new>

#include "ze_pool.h"

// Keeps chunks by number in pages that are added on demand, one at a time and in order. Clear
// empties the entries but keeps the pages for later numbers.
bool Ze_PoolChunkTable::Store(int number, Ze_PoolChunk* chunk) {
    if (number < 0 || number >= kCapacity)
        return false;
    const auto pageIndex = static_cast<std::size_t>(number / kPageEntries);
    if (pageIndex == m_ownedPages.size()) {
        try {
            m_ownedPages.reserve(pageIndex + 1);
            m_ownedPages.push_back(std::make_unique<Entry[]>(kPageEntries));
        } catch (const std::bad_alloc&) {
            return false;
        }
        // Published after the page is filled with nulls, so an acquiring reader finds valid
        // entries.
        m_pages[pageIndex].store(m_ownedPages.back().get(), std::memory_order_release);
    }
    // Numbers may not skip a page: with one page made, page index 2 is refused.
    if (pageIndex >= m_ownedPages.size())
        return false;
    m_ownedPages[pageIndex][number % kPageEntries].store(chunk, std::memory_order_release);
    return true;
}

void Ze_PoolChunkTable::Clear() noexcept {
    for (const std::unique_ptr<Entry[]>& page : m_ownedPages)
        for (int i = 0; i < kPageEntries; ++i)
            page[i].store(nullptr, std::memory_order_release);
}
