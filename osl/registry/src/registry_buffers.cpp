// Values and names between the registry tree and the callers' buffers.
#include "registry_buffers_internal.h"

#include <cstring>
#include <string>

namespace osl {

// Converts between the raw bytes of callers and RegistryValue, which holds text without its
// terminator. DecodeValue checks kind and size and strips a closing terminator; CopyValueOut puts
// one back and counts it in the size. CopyNameOut hands out names, counted in characters rather
// than bytes.
LONG DecodeValue(DWORD type, const BYTE* data, DWORD size, RegistryValue& value) {
    if (data == nullptr && size != 0)
        return ERROR_INVALID_PARAMETER;
    value.type = type;
    if (type == REG_DWORD) {
        if (size != sizeof(DWORD))
            return ERROR_INVALID_PARAMETER;
        std::memcpy(&value.number, data, sizeof(DWORD));
        return ERROR_SUCCESS;
    }
    if (type != REG_SZ || size % sizeof(char16_t) != 0)
        return ERROR_INVALID_PARAMETER;
    value.text.resize(size / sizeof(char16_t));
    if (size != 0)
        std::memcpy(value.text.data(), data, size);
    // Only one terminator is dropped, and it may be missing: 6 bytes holding "ab" and a NUL give
    // the same text as 4 bytes holding "ab".
    if (!value.text.empty() && value.text.back() == u'\0')
        value.text.pop_back();
    return ERROR_SUCCESS;
}

LONG CopyValueOut(const RegistryValue& value, DWORD* type, BYTE* data, DWORD* size) {
    if (data != nullptr && size == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::u16string text;
    const void* bytes = &value.number;
    DWORD needed = sizeof(DWORD);
    if (value.type == REG_SZ) {
        text = value.text + u'\0';
        bytes = text.data();
        needed = static_cast<DWORD>(text.size() * sizeof(char16_t));
    }
    if (type != nullptr)
        *type = value.type;
    if (size == nullptr)
        return ERROR_SUCCESS;
    // The room is saved before *size is overwritten, because the size needed is reported even when
    // the data does not fit. For "ab" that is 3 * 2 = 6 bytes.
    const DWORD room = *size;
    *size = needed;
    if (data == nullptr)
        return ERROR_SUCCESS;
    if (room < needed)
        return ERROR_MORE_DATA;
    std::memcpy(data, bytes, needed);
    return ERROR_SUCCESS;
}

LONG CopyNameOut(std::u16string_view text, LPWSTR name, DWORD* nameLength) {
    if (name == nullptr || nameLength == nullptr)
        return ERROR_INVALID_PARAMETER;
    // Equality fails too, since the terminator needs a place: a name of 5 characters needs room
    // for 6.
    if (*nameLength <= text.size())
        return ERROR_MORE_DATA;
    text.copy(name, text.size());
    name[text.size()] = u'\0';
    *nameLength = static_cast<DWORD>(text.size());
    return ERROR_SUCCESS;
}

}  // namespace osl
