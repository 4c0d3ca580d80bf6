// One block of storage handed from the object freed last to the next one
// made, as a freed block taken again by the allocator would be: a class
// whose operator new and delete go through a RecycledBlock makes each new
// object at the address of the one that went before it, so tests can show
// that what referred to the gone object does not reach the new one
// (Recycled<T> gives a class that store).
#pragma once

#include <cstddef>
#include <new>

class RecycledBlock {
public:
    RecycledBlock() = default;
    RecycledBlock(const RecycledBlock&) = delete;
    RecycledBlock& operator=(const RecycledBlock&) = delete;
    ~RecycledBlock() { ::operator delete(m_block); }

    // The kept block when it has that size, else a new one.
    void* Take(std::size_t size) {
        if (m_block == nullptr || m_size != size)
            return ::operator new(size);
        void* block = m_block;
        m_block = nullptr;
        return block;
    }
    // Keeps block for the next Take, freeing the one kept before.
    void Keep(void* block, std::size_t size) noexcept {
        ::operator delete(m_block);
        m_block = block;
        m_size = size;
    }

private:
    void* m_block = nullptr;
    std::size_t m_size = 0;
};

// A T made at the address of the T freed last: one store for each T.
template <class T>
class Recycled final : public T {
public:
    using T::T;
    static void* operator new(std::size_t size) { return Store().Take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { Store().Keep(block, size); }

private:
    static RecycledBlock& Store() {
        static RecycledBlock store;
        return store;
    }
};
