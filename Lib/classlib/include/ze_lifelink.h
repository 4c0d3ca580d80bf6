// Weak links to scriptable objects and script contexts. An object owns a
// small shared block that says whether it is alive; a link holds that block,
// never the object, so asking after an object that is gone reads no freed
// memory and takes no process-wide lock.
//
// Threads: an object is made, ended and marked alive or gone on the thread
// that owns it. Links may be copied, asked and dropped on any thread; the
// block's count is atomic and its flag is read with acquire order, so a
// link asked elsewhere sees the end once the owner has marked it. Using the
// object itself stays the owning thread's business.
#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>

// The block shared by an object and the links to it: the object's address
// (kept after the end, for comparing), whether it is alive, and how many
// holders (the object while it lives, and each link) keep the block.
//
// Every reference copied or let go writes the count, so a block has a cache
// line of its own: blocks of contexts and objects that scripts on different
// threads use, made side by side, never make those threads wait on each
// other's writes.
class alignas(64) Ze_LifeBlock {
public:
    Ze_LifeBlock(void* address, bool alive) noexcept : m_address(address), m_alive(alive) {}
    Ze_LifeBlock(const Ze_LifeBlock&) = delete;
    Ze_LifeBlock& operator=(const Ze_LifeBlock&) = delete;
    ~Ze_LifeBlock() = default;

    void* GetAddress() const noexcept { return m_address; }
    bool IsAlive() const noexcept { return m_alive.load(std::memory_order_acquire); }
    void SetAlive(bool alive) noexcept { m_alive.store(alive, std::memory_order_release); }

    void Hold() noexcept { m_holders.fetch_add(1, std::memory_order_relaxed); }
    // The last holder frees the block. Inline: every copy of a reference
    // ends in a drop, and only the last one needs the call.
    void Drop() noexcept {
        // acq_rel: whatever a holder did with the block happens before its end.
        if (m_holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
            FreeLast();
    }

private:
    void FreeLast() noexcept;

    void* const m_address;
    std::atomic<bool> m_alive;
    std::atomic<int> m_holders{1};
};

// What an object that links can be taken to keeps as a member. The block is
// made when the first link is taken; the anchor's end marks it gone. A copy
// of the object is another object, so a copied anchor starts without block.
class Ze_LifeAnchor {
public:
    Ze_LifeAnchor() noexcept = default;
    Ze_LifeAnchor(const Ze_LifeAnchor& /*other*/) noexcept {}
    Ze_LifeAnchor& operator=(const Ze_LifeAnchor& /*other*/) noexcept { return *this; }
    ~Ze_LifeAnchor();

    // The block of the object at address (made alive or not as told when it
    // does not exist yet); the caller holds it once more. Inline: every
    // reference taken asks, and only the first one makes the block.
    Ze_LifeBlock* HoldBlock(void* address, bool aliveWhenMade) noexcept {
        Ze_LifeBlock* block = m_block.load(std::memory_order_acquire);
        if (block == nullptr)
            block = MakeBlock(address, aliveWhenMade);
        block->Hold();
        return block;
    }
    // Marks the object alive or gone for every link taken and to be taken.
    void SetAlive(void* address, bool alive) noexcept;

private:
    // The block, made now unless another thread made it first.
    Ze_LifeBlock* MakeBlock(void* address, bool aliveWhenMade) noexcept;

    std::atomic<Ze_LifeBlock*> m_block{nullptr};
};

// A link to a T: one pointer to the block, plus three marks its owner may
// use (blocks are aligned past them). Copies hold the block again.
//
// A pinned link names a target that its holder keeps alive some other way
// (a count the holder owns on a target that ends only through its count):
// it holds the target's address, no block, so taking, copying and dropping
// it touch no shared memory. Its mark bits are all set, so an owner's marks
// never read 7 on a link that is not pinned.
template <class T>
class Ze_LifeLink {
public:
    Ze_LifeLink() noexcept = default;
    Ze_LifeLink(const Ze_LifeLink& other) noexcept : m_bits(other.m_bits) { HoldAgain(); }
    Ze_LifeLink(Ze_LifeLink&& other) noexcept : m_bits(other.m_bits) { other.m_bits = 0; }
    Ze_LifeLink& operator=(const Ze_LifeLink& other) noexcept {
        Ze_LifeLink copy(other);
        Swap(copy);
        return *this;
    }
    // Exchanges blocks and marks, holding nothing again.
    void Swap(Ze_LifeLink& other) noexcept {
        const std::uintptr_t bits = m_bits;
        m_bits = other.m_bits;
        other.m_bits = bits;
    }
    Ze_LifeLink& operator=(Ze_LifeLink&& other) noexcept {
        Ze_LifeLink taken(static_cast<Ze_LifeLink&&>(other));
        Swap(taken);
        return *this;
    }
    ~Ze_LifeLink() {
        if (Ze_LifeBlock* block = Block())
            block->Drop();
    }

    // A link to target (null: none), taken through the anchor it keeps. T
    // is the class that keeps the anchor, so the address comes back as the
    // pointer it was taken from.
    static Ze_LifeLink To(T* target) noexcept {
        static_assert(std::is_same_v<typename T::LifeTarget, T>, "links are taken on the class that keeps the anchor");
        Ze_LifeLink link;
        if (target != nullptr)
            link.m_bits = reinterpret_cast<std::uintptr_t>(target->HoldLifeBlock());
        return link;
    }
    // A pinned link to target (not null), which the caller keeps alive for
    // as long as the link and its copies are held.
    static Ze_LifeLink Pinned(T* target) noexcept {
        static_assert(alignof(T) > kMarkMask, "a pinned link keeps its code in the low bits of the address");
        Ze_LifeLink link;
        link.m_bits = reinterpret_cast<std::uintptr_t>(target) | kPinnedCode;
        return link;
    }

    // The address the link was taken on, alive or not: for comparing only.
    T* GetAddress() const noexcept {
        if (IsPinned())
            return PinnedTarget();
        const Ze_LifeBlock* block = Block();
        return block != nullptr ? static_cast<T*>(block->GetAddress()) : nullptr;
    }
    // The target while it is alive, else null.
    T* Get() const noexcept {
        if (IsPinned())
            return PinnedTarget();
        const Ze_LifeBlock* block = Block();
        return block != nullptr && block->IsAlive() ? static_cast<T*>(block->GetAddress()) : nullptr;
    }
    bool IsAlive() const noexcept {
        if (IsPinned())
            return true;
        const Ze_LifeBlock* block = Block();
        return block != nullptr && block->IsAlive();
    }
    bool IsEmpty() const noexcept { return !IsPinned() && Block() == nullptr; }
    bool IsPinned() const noexcept { return (m_bits & kMarkMask) == kPinnedCode; }
    // Empty and without marks, as a link made empty or moved from is.
    bool IsNull() const noexcept { return m_bits == 0; }
    // Lets the block go; the link is empty, without marks, from then on.
    void Reset() noexcept {
        Ze_LifeBlock* block = Block();
        m_bits = 0;
        if (block != nullptr)
            block->Drop();
    }
    // Whether both links were taken on the same object (the marks aside). A
    // pinned target is alive, so a link to the same address names it only
    // while that link's target is alive too.
    bool IsSameTarget(const Ze_LifeLink& other) const noexcept {
        if (!IsPinned() && !other.IsPinned())
            return Block() == other.Block();
        return GetAddress() == other.GetAddress() && IsAlive() && other.IsAlive();
    }

    static constexpr unsigned kMarkMask = 7;
    // The owner's marks; never read or set on a pinned link, and never all
    // three set at once (that is the pinned code).
    unsigned GetMarks() const noexcept { return static_cast<unsigned>(m_bits & kMarkMask); }
    void SetMarks(unsigned marks) noexcept { m_bits = (m_bits & ~std::uintptr_t{kMarkMask}) | (marks & kMarkMask); }

private:
    static constexpr std::uintptr_t kPinnedCode = kMarkMask;
    static_assert(alignof(Ze_LifeBlock) > kMarkMask, "marks live in the low bits of the block's address");

    // The block, or null when there is none or the link is pinned.
    Ze_LifeBlock* Block() const noexcept {
        return IsPinned() ? nullptr : reinterpret_cast<Ze_LifeBlock*>(m_bits & ~std::uintptr_t{kMarkMask});
    }
    T* PinnedTarget() const noexcept { return reinterpret_cast<T*>(m_bits & ~std::uintptr_t{kMarkMask}); }
    void HoldAgain() noexcept {
        if (Ze_LifeBlock* block = Block())
            block->Hold();
    }

    std::uintptr_t m_bits = 0;
};
