// Direct access to the entry array of a node list, for the two places that
// handle many lists at once: the loader, which fills each list of children
// in one step once its end tag is read, and the teardown, which frees
// arrays nobody else holds without counting them down.
//
// The list keeps its array behind protected members. A class derived from
// the list may name those members to form pointers to them, and such a
// pointer applies to any list; that is all this class derives for, so the
// public headers stay as they are.
#pragma once

#include "ze_domelement.h"

namespace ze_xml {

class ListEntries : private Ze_ObjList {
public:
    ListEntries() = delete;

    // The header of the list's array; null when it has none.
    static Ze_BufferData* Header(const Ze_DOMElemList& list) noexcept { return (list.*kHeader)(); }
    // Hands the array over with the list's reference to it; the list is
    // left empty. (A fresh array of no entries takes the place of the
    // current one without releasing it.)
    static Ze_ObjBufData** Detach(Ze_DOMElemList& list) noexcept {
        Ze_BufferData* header = Header(list);
        (list.*kFreshArray)(0);
        return header != nullptr ? static_cast<Ze_ObjBufData**>(header->data()) : nullptr;
    }
    // Gives an empty list an array of the n slots, taking over one
    // reference to each. False when no memory is left: the references then
    // stay with the caller.
    static bool Adopt(Ze_DOMElemList& list, Ze_ObjBufData* const* slots, int n);

private:
    using HeaderCall = Ze_BufferData* (Ze_ObjList::*)() const noexcept;
    using FreshArrayCall = Ze_ObjBufData** (Ze_ObjList::*)(int);
    static constexpr HeaderCall kHeader = &ListEntries::GetListData;
    static constexpr FreshArrayCall kFreshArray = &ListEntries::AllocListBuffer;
};

}  // namespace ze_xml
