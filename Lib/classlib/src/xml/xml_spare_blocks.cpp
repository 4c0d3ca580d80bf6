// The per-thread stock of spare arena blocks: one list per kept size,
// newest first, so the warmest block is used again first.
#include "xml/xml_spare_blocks.h"

#include <cstring>

#include "ze_pool.h"

namespace ze_xml::spare_blocks {
namespace {

constexpr int kSizes = 5;  // 16 KiB .. 256 KiB
static_assert(kSmallestKept << (kSizes - 1) == kLargestKept, "one list per kept size");

// The list a block size belongs to, or -1 for a size that is not kept.
int SizeIndex(int bytes) {
    for (int i = 0; i < kSizes; ++i)
        if (bytes == kSmallestKept << i)
            return i;
    return -1;
}

void* NextOf(void* block) {
    void* next = nullptr;
    std::memcpy(&next, block, sizeof(next));
    return next;
}

class Stock {
public:
    Stock() = default;
    Stock(const Stock&) = delete;
    Stock& operator=(const Stock&) = delete;
    ~Stock();

    void* Take(int index) noexcept {
        void* block = m_heads[index];
        if (block != nullptr) {
            m_heads[index] = NextOf(block);
            m_bytes -= kSmallestKept << index;
        }
        return block;
    }
    bool Keep(void* block, int index) noexcept {
        const int bytes = kSmallestKept << index;
        if (m_bytes + bytes > kKeptBytesLimit)
            return false;
        std::memcpy(block, &m_heads[index], sizeof(void*));
        m_heads[index] = block;
        m_bytes += bytes;
        return true;
    }
    long Bytes() const noexcept { return m_bytes; }

private:
    void* m_heads[kSizes] = {};
    long m_bytes = 0;
};

// The calling thread's stock: null until first used, and again once it is
// gone at the thread's end (t_closed then says so), when blocks go straight
// back to the heap.
thread_local Stock* t_stock = nullptr;
thread_local bool t_closed = false;

Stock::~Stock() {
    for (int i = 0; i < kSizes; ++i)
        while (void* block = Take(i))
            ze_free(block);
    t_stock = nullptr;
    t_closed = true;
}

Stock* MyStock() {
    if (t_stock != nullptr || t_closed)
        return t_stock;
    static thread_local Stock owned;
    t_stock = &owned;
    return t_stock;
}

}  // namespace

void* Take(int bytes) {
    const int index = SizeIndex(bytes);
    if (index >= 0) {
        if (Stock* stock = MyStock())
            if (void* block = stock->Take(index))
                return block;
    }
    return _ze_malloc(bytes);
}

void Give(void* block, int bytes) noexcept {
    if (block == nullptr)
        return;
    const int index = SizeIndex(bytes);
    if (index >= 0) {
        if (Stock* stock = MyStock(); stock != nullptr && stock->Keep(block, index))
            return;
    }
    ze_free(block);
}

long KeptBytes() noexcept {
    const Stock* stock = t_closed ? nullptr : t_stock;
    return stock != nullptr ? stock->Bytes() : 0;
}

}  // namespace ze_xml::spare_blocks
