// Values and names between the registry tree and the callers' byte and
// character buffers, with the platform's rules for sizes and room.
#pragma once

#include <string_view>

#include "osl/registry/registry.h"
#include "osl/registry/registry_tree.h"

namespace osl {

// The value that type, data and size describe; ERROR_INVALID_PARAMETER for
// another kind, a wrong size or missing data.
LONG DecodeValue(DWORD type, const BYTE* data, DWORD size, RegistryValue& value);

// Answers a value's kind and bytes as RegQueryValueExW does.
LONG CopyValueOut(const RegistryValue& value, DWORD* type, BYTE* data, DWORD* size);

// Answers a name into room counted in characters with the terminator;
// ERROR_MORE_DATA when it does not fit.
LONG CopyNameOut(std::u16string_view text, LPWSTR name, DWORD* nameLength);

}  // namespace osl
