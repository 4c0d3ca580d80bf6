// The live chunks of one pool by number, readable without the pool's lock.
//
// A slot given back names its chunk by the number in its first word; the
// pool looks the number up here and checks that the slot lies in the chunk
// found, so an address that is no slot of the pool is left alone. Entries
// change only under the pool's lock but are read without it by a thread
// that keeps slots in its own cache, so each entry is atomic and the pages
// that hold them are made when first needed and never move or go away
// before the table does.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

struct Ze_PoolChunk;

class Ze_PoolChunkTable {
public:
    static constexpr int kPageEntries = 512;
    static constexpr int kPages = 512;
    // Chunks a pool can hold at once.
    static constexpr int kCapacity = kPageEntries * kPages;

    Ze_PoolChunkTable() = default;
    Ze_PoolChunkTable(const Ze_PoolChunkTable&) = delete;
    Ze_PoolChunkTable& operator=(const Ze_PoolChunkTable&) = delete;

    // The chunk stored under the number, or null; takes no lock.
    Ze_PoolChunk* Find(int number) const noexcept {
        if (number < 0 || number >= kCapacity)
            return nullptr;
        const Entry* page = m_pages[number / kPageEntries].load(std::memory_order_acquire);
        return page ? page[number % kPageEntries].load(std::memory_order_acquire) : nullptr;
    }

    // Under the pool's lock. Numbers are handed out in ascending order, so
    // a number needs at most the page behind the last one made. False when
    // the number is beyond the capacity or no page can be had.
    bool Store(int number, Ze_PoolChunk* chunk);
    // Under the pool's lock: every entry becomes null; the pages stay.
    void Clear() noexcept;

private:
    using Entry = std::atomic<Ze_PoolChunk*>;

    std::atomic<Entry*> m_pages[kPages]{};
    std::vector<std::unique_ptr<Entry[]>> m_ownedPages;
};
