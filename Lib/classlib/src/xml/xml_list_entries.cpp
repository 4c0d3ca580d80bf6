// Filling a node list's entry array in one step (xml_list_entries.h).
#include "xml/xml_list_entries.h"

#include <algorithm>

namespace ze_xml {

bool ListEntries::Adopt(Ze_DOMElemList& list, Ze_ObjBufData* const* slots, int n, Ze_BufferBatch& blocks) {
    if (n < 1)
        return true;
    if (Header(list) != nullptr)
        return false;  // only an empty list is filled this way
    constexpr int kEntryBytes = static_cast<int>(sizeof(Ze_ObjBufData*));
    if (n <= Ze_BufferBatch::kLargestBatched / kEntryBytes) {
        Ze_BufferData* block = blocks.Take(n * kEntryBytes);
        if (block == nullptr)
            return false;
        std::copy(slots, slots + n, static_cast<Ze_ObjBufData**>(block->data()));
        list.AdoptListBuffer(block);
        return true;
    }
    Ze_ObjBufData** entries = list.AllocListBuffer(n);
    if (entries == nullptr)
        return false;
    std::copy(slots, slots + n, entries);
    return true;
}

}  // namespace ze_xml
