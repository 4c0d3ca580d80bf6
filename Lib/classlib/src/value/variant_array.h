// Array values: appending the items of one list to another.
#pragma once

#include "ze_variant.h"

namespace ze_value {

// Appends from's items to list, sharing each item. Unlike
// Ze_VariantList::Append this also works when both lists share one item
// array (a value added to itself or to a copy of itself).
void AppendItems(Ze_VariantList& list, const Ze_VariantList& from);

}  // namespace ze_value
