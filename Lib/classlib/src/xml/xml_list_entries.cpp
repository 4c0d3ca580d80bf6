// Filling a node list's entry array in one step (xml_list_entries.h).
#include "xml/xml_list_entries.h"

#include <algorithm>

namespace ze_xml {

bool ListEntries::Adopt(Ze_DOMElemList& list, Ze_ObjBufData* const* slots, int n) {
    if (n < 1)
        return true;
    if (Header(list) != nullptr)
        return false;  // only an empty list is filled this way
    Ze_ObjBufData** entries = list.AllocListBuffer(n);
    if (entries == nullptr)
        return false;
    std::copy(slots, slots + n, entries);
    return true;
}

}  // namespace ze_xml
