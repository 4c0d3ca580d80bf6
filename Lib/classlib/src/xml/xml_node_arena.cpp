// Arena blocks for loaded nodes, and the slot marks that tell its nodes
// from pooled ones when their last reference goes. Blocks past the first
// come from and go back to the thread's spare blocks.
#include "xml/xml_node_arena.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "xml/xml_spare_blocks.h"

namespace ze_xml {
namespace {

// The chunk number of an arena slot. Pool chunks are numbered from 0.
constexpr int kArenaSlotMark = -2;

constexpr std::size_t kAlign = 16;
constexpr std::size_t RoundUp(std::size_t n) {
    return (n + kAlign - 1) / kAlign * kAlign;
}

constexpr std::size_t kSlotBytes = RoundUp(sizeof(Ze_ObjBufData) + sizeof(Ze_DOMElement));
// The first block also holds the arena itself; later blocks start with the
// link to the one taken before and their own size.
constexpr std::size_t kArenaBytes = RoundUp(sizeof(NodeArena));
struct BlockLink {
    void* before;
    int bytes;
};
constexpr std::size_t kLinkBytes = RoundUp(sizeof(BlockLink));
// A small document fits the first block; large ones double the block size
// up to a cap, so the tail left unused stays small beside what is used.
constexpr int kFirstBlockBytes = 2048;
constexpr int kMaxBlockBytes = 256 * 1024;
// Holds added to the shared count at once for the nodes to come.
constexpr long kHoldBatch = 1024;

static_assert(kMaxBlockBytes == spare_blocks::kLargestKept, "full-size blocks are kept for the next load");
static_assert(sizeof(Ze_ObjBufData::reserved) >= sizeof(NodeArena*), "the slot header has room for the arena");

}  // namespace

NodeArena* NodeArena::Of(const Ze_ObjBufData* slot) noexcept {
    NodeArena* arena = nullptr;
    std::memcpy(&arena, slot->reserved, sizeof(arena));
    return arena;
}

void NodeArena::Releaser::operator()(NodeArena* arena) const noexcept {
    if (arena != nullptr)
        arena->DropHolds(1 + std::exchange(arena->m_reservedHolds, 0));
}

NodeArena::NodeArena(unsigned char* first, int firstBytes) noexcept
    : m_next(first + kArenaBytes),
      m_end(first + firstBytes),
      m_nextBlockBytes(firstBytes * 2),
      m_blockBytes(firstBytes) {}

NodeArena::Hold NodeArena::Create() {
    auto* first = static_cast<unsigned char*>(_ze_malloc(kFirstBlockBytes));
    if (first == nullptr)
        return Hold();
    return Hold(new (first) NodeArena(first, kFirstBlockBytes));
}

bool NodeArena::MakeRoom() {
    if (static_cast<std::size_t>(m_end - m_next) >= kSlotBytes)
        return true;
    const int bytes = m_nextBlockBytes;
    auto* block = static_cast<unsigned char*>(spare_blocks::Take(bytes));
    if (block == nullptr)
        return false;
    const BlockLink link{m_moreBlocks, bytes};
    std::memcpy(block, &link, sizeof(link));
    m_moreBlocks = block;
    m_next = block + kLinkBytes;
    m_end = block + bytes;
    m_blockBytes += bytes;
    if (m_nextBlockBytes < kMaxBlockBytes)
        m_nextBlockBytes *= 2;
    return true;
}

Ze_DOMElement* NodeArena::NewNode() {
    if (!MakeRoom())
        return nullptr;
    auto* slot = reinterpret_cast<Ze_ObjBufData*>(m_next);
    m_next += kSlotBytes;
    slot->chunkNumber = kArenaSlotMark;
    NodeArena* self = this;
    std::memcpy(slot->reserved, &self, sizeof(self));
    slot->refCount = 0;
    AddHold();
    return new (slot->object()) Ze_DOMElement(0);
}

bool NodeArena::Holds(const Ze_ObjBufData* slot) noexcept {
    return slot->chunkNumber == kArenaSlotMark;
}

void NodeArena::ReleaseNode(Ze_ObjBufData* slot) noexcept {
    NodeArena* arena = Of(slot);
    // Its children go first, each dropping its own hold, while this node
    // still keeps the arena.
    Ze_DOMElement::FreeWithMemory(static_cast<Ze_DOMElement*>(slot->object()));
    arena->DropHolds(1);
}

void NodeArena::AddHold() noexcept {
    if (m_reservedHolds == 0) {
        m_holds.fetch_add(kHoldBatch, std::memory_order_relaxed);
        m_reservedHolds = kHoldBatch;
    }
    --m_reservedHolds;
}

void NodeArena::DropHolds(long n) noexcept {
    if (m_holds.fetch_sub(n, std::memory_order_acq_rel) == n)
        FreeBlocks();
}

void NodeArena::FreeBlocks() noexcept {
    void* block = m_moreBlocks;
    while (block != nullptr) {
        BlockLink link{};
        std::memcpy(&link, block, sizeof(link));
        spare_blocks::Give(block, link.bytes);
        block = link.before;
    }
    // The arena lives in its first block.
    void* first = this;
    this->~NodeArena();
    ze_free(first);
}

}  // namespace ze_xml
