// Array values: appending the items of one list to another.
#include "value/variant_array.h"

namespace ze_value {

void AppendItems(Ze_VariantList& list, const Ze_VariantList& from) {
    // A second holder of from's array keeps it (and the items read from it)
    // alive and unchanged while list makes its own array private.
    const Ze_VariantList source(from);
    const int count = source.Count();
    for (int i = 0; i < count; ++i)
        list.AddLink(source.GetItem(i));
}

}  // namespace ze_value
