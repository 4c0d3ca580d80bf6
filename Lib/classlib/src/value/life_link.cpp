// The shared life blocks of scriptable objects and contexts: made by the
// first link, marked gone by the owner, freed by the last holder.
#include <memory>

#include "ze_lifelink.h"

void Ze_LifeBlock::FreeLast() noexcept {
    std::unique_ptr<Ze_LifeBlock> last(this);
}

Ze_LifeBlock* Ze_LifeAnchor::MakeBlock(void* address, bool aliveWhenMade) noexcept {
    // Links are taken on the owning thread, but one taken elsewhere at the
    // same time must not make a second block: the first one made stays, the
    // other is dropped.
    Ze_LifeBlock* block = nullptr;
    auto made = std::make_unique<Ze_LifeBlock>(address, aliveWhenMade);
    if (m_block.compare_exchange_strong(block, made.get(), std::memory_order_acq_rel, std::memory_order_acquire))
        block = made.release();  // the anchor's own hold
    return block;
}

void Ze_LifeAnchor::SetAlive(void* address, bool alive) noexcept {
    // Without a block no link was taken, and being gone needs none.
    if (!alive && m_block.load(std::memory_order_acquire) == nullptr)
        return;
    Ze_LifeBlock* block = HoldBlock(address, alive);
    block->SetAlive(alive);
    block->Drop();
}

Ze_LifeAnchor::~Ze_LifeAnchor() {
    if (Ze_LifeBlock* block = m_block.load(std::memory_order_acquire)) {
        block->SetAlive(false);
        block->Drop();
    }
}
