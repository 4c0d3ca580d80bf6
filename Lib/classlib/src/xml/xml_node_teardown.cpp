// Node trees taken apart with as few atomic steps as their sharing allows
// (xml_node_teardown.h).
#include "xml/xml_node_teardown.h"

#include <optional>

#include "osl/kernel/interlocked.h"
#include "xml/xml_node_arena.h"
#include "ze_release_batch.h"

namespace ze_xml {
namespace {

constexpr int kReleaseBatchFrom = 32;

// Held by nobody else: the count cannot rise meanwhile, since only a holder
// could raise it.
bool HeldOnlyHere(const int& refCount) {
    return osl::InterlockedRead(&refCount) == 1;
}

}  // namespace

void NodeTeardown::ReleaseEntries(Ze_DOMElemList& list) {
    Ze_BufferData* header = ListEntries::Header(list);
    if (!HeldOnlyHere(header->refCount)) {
        list.Clear();  // shared: the last holder frees the entries
        return;
    }
    Ze_ObjBufData** entries = ListEntries::Detach(list);
    const int count = header->length / static_cast<int>(sizeof(*entries));
    // A long list gives back its subtree's texts and lists a batch at a time.
    std::optional<Ze_ReleaseBatch> released;
    if (count >= kReleaseBatchFrom)
        released.emplace();
    for (int i = 0; i < count; ++i)
        ReleaseSlot(entries[i]);
    Ze_BufferPool::FreeBuffer(header);
}

void NodeTeardown::ReleaseSlot(Ze_ObjBufData* slot) {
    if (slot == nullptr)
        return;
    if (!HeldOnlyHere(slot->refCount) && slot->Release(nullptr) >= 1)
        return;
    auto* node = static_cast<Ze_DOMElement*>(slot->object());
    Release(node->children);
    if (NodeArena::Holds(slot)) {
        // Its memory goes with the arena; the hold is dropped with the others.
        Ze_DOMElement::FreeWithMemory(node);
        Tally(NodeArena::Of(slot));
        return;
    }
    Ze_DOMElemHandler& handler = Ze_DOMElement::_ZeDOMElemHandler;
    const bool pooled = slot->chunkNumber >= 0;
    handler._FreeItem(node);
    if (!pooled)
        return;
    osl::InterlockedWrite(&slot->refCount, 0);  // as a release to 0 leaves it
    handler.GetPool()->Free(slot);
}

void NodeTeardown::Tally(NodeArena* arena) {
    if (arena != m_arena) {
        DropTallied();
        m_arena = arena;
    }
    ++m_holds;
}

void NodeTeardown::DropTallied() noexcept {
    if (m_arena != nullptr && m_holds > 0)
        NodeArena::DropNodeHolds(m_arena, m_holds);
    m_arena = nullptr;
    m_holds = 0;
}

}  // namespace ze_xml
