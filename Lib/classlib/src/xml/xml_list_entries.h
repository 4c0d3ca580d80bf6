// Direct access to the entry array of a node list, for the two places that
// handle many lists at once: the loader, which fills each list of children
// in one step once its end tag is read, and the teardown, which frees
// arrays nobody else holds without counting them down.
//
// The node list names this class its friend, so it reaches the array
// through the list's protected calls.
#pragma once

#include "ze_buffer_batch.h"
#include "ze_domelement.h"

namespace ze_xml {

class ListEntries {
public:
    ListEntries() = delete;

    // The header of the list's array; null when it has none.
    static Ze_BufferData* Header(const Ze_DOMElemList& list) noexcept { return list.GetListData(); }
    // Hands the array over with the list's reference to it; the list is
    // left empty.
    static Ze_ObjBufData** Detach(Ze_DOMElemList& list) noexcept { return list.DetachEntries(); }
    // Gives an empty list an array of the n slots, taking over one
    // reference to each. False when no memory is left: the references then
    // stay with the caller. A short array comes from the batch.
    static bool Adopt(Ze_DOMElemList& list, Ze_ObjBufData* const* slots, int n, Ze_BufferBatch& blocks);
};

}  // namespace ze_xml
