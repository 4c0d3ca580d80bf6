// Taking a node tree apart when its lists and nodes have no other holder.
// A count of 1 read with an acquire load means nobody else can reach the
// list or node, so it is freed without the atomic decrement each release
// would take; arena nodes drop their holds on the arena in one step per
// arena rather than one by one. Whatever is still shared is released as
// any holder would release it, and stays valid for its other holders.
#pragma once

#include "xml/xml_list_entries.h"
#include "ze_domelement.h"

namespace ze_xml {

class NodeArena;

class NodeTeardown {
public:
    NodeTeardown() = default;
    NodeTeardown(const NodeTeardown&) = delete;
    NodeTeardown& operator=(const NodeTeardown&) = delete;
    // Drops the arena holds still tallied.
    ~NodeTeardown() {
        if (m_holds > 0)
            DropTallied();
    }

    // Empties list, freeing what it alone held.
    void Release(Ze_DOMElemList& list) {
        if (ListEntries::Header(list) != nullptr)
            ReleaseEntries(list);
    }

private:
    void ReleaseEntries(Ze_DOMElemList& list);
    // Drops the list's reference to one node slot (null is ignored).
    void ReleaseSlot(Ze_ObjBufData* slot);
    // Counts one hold of a destroyed node on its arena.
    void Tally(NodeArena* arena);
    void DropTallied() noexcept;

    NodeArena* m_arena = nullptr;
    long m_holds = 0;
};

}  // namespace ze_xml
