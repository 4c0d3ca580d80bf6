// Memory for the nodes a document load creates. Nodes are cut one after
// another from blocks that grow as the document does: no lock, no clearing
// and no bookkeeping per node. Each node holds the arena; the last node to
// go (wherever it was copied to) frees every block at once, so nodes shared
// out of a document stay valid after the document is gone.
#pragma once

#include <atomic>
#include <memory>

#include "ze_domelement.h"

namespace ze_xml {

class NodeArena {
public:
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    // Drops one hold on an arena (null is ignored); the last frees it.
    struct Releaser {
        void operator()(NodeArena* arena) const noexcept;
    };
    using Hold = std::unique_ptr<NodeArena, Releaser>;

    // A new arena held once by the caller; empty when no memory is left.
    static Hold Create();

    // An empty node in a slot of its own whose count is still 0: the list
    // that links it takes the first reference. Null when no memory is left.
    // Only the thread that holds the arena from Create calls this.
    Ze_DOMElement* NewNode();

    // True for a slot cut from an arena.
    static bool Holds(const Ze_ObjBufData* slot) noexcept;
    // Destroys the node of an arena slot whose last reference went, then
    // drops the node's hold on its arena.
    static void ReleaseNode(Ze_ObjBufData* slot) noexcept;

    // The arena a slot was cut from; only for a slot that Holds.
    static NodeArena* Of(const Ze_ObjBufData* slot) noexcept;
    // Drops the holds of n nodes destroyed without ReleaseNode, at once;
    // the last hold frees the arena.
    static void DropNodeHolds(NodeArena* arena, long n) noexcept { arena->DropHolds(n); }

    // Bytes of blocks taken so far, the first block included.
    long BlockBytes() const noexcept { return m_blockBytes; }

private:
    NodeArena(unsigned char* first, int firstBytes) noexcept;
    ~NodeArena() = default;

    // One hold for a new node, taken from holds added ahead in a batch: a
    // large load then changes the shared count once per batch, not per node.
    void AddHold() noexcept;
    // Drops n holds; the last frees the arena.
    void DropHolds(long n) noexcept;
    // Room for one more slot: a new block when the current one is full.
    bool MakeRoom();
    void FreeBlocks() noexcept;

    // Holds of the nodes and of the creator, plus m_reservedHolds.
    std::atomic<long> m_holds{1};
    // Added to m_holds for nodes not made yet; given back with the
    // creator's own hold. Only the creator's thread uses it.
    long m_reservedHolds = 0;
    unsigned char* m_next;         // the next slot of the current block
    unsigned char* m_end;          // behind the current block
    void* m_moreBlocks = nullptr;  // blocks after the first, newest first
    int m_nextBlockBytes;
    long m_blockBytes;
};

}  // namespace ze_xml
