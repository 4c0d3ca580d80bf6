// The value of an object: what an object value stands for where a plain
// value is needed, read from the object's default property.
#pragma once

#include "ze_variant.h"

namespace ze_value {

enum class ObjectValue {
    None,    // a null object, or one without a default property
    Failed,  // the object is gone, or the property read answered a non-zero code
    Read,    // the property was read
};

// Reads the default property of the object held by object (tag
// ZE_VT_OBJECT) into value, which is cleared first; after a failed read it
// holds whatever the read left.
ObjectValue ReadObjectValue(const Ze_Variant& object, Ze_Variant& value);

}  // namespace ze_value
