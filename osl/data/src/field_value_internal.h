// The value a field hands over, from the value the engine holds and the
// field's type (the table in recordset.h). Kept apart from the engine calls
// so that every case can be tested with plain values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "osl/data/field_type.h"
#include "osl/data/variant.h"

namespace osl {

// One value as the engine holds it: its storage class, and its integer,
// real and text forms (the engine converts between them); bytes for a blob.
struct StoredValue {
    StorageClass storage = StorageClass::Null;
    std::int64_t integer = 0;
    double real = 0.0;
    std::u16string text;
    std::vector<BYTE> bytes;
};

VARIANT FieldValue(DataTypeEnum type, const StoredValue& stored);

}  // namespace osl
