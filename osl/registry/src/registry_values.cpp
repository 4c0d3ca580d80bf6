// Typed value access over the registry calls; see registry_values.h.
#include "osl/registry/registry_values.h"

#include <algorithm>
#include <vector>

namespace osl {

ScopedRegKey::ScopedRegKey(std::u16string_view path, Mode mode) {
    // The calls need terminated text, which a view does not promise.
    const std::u16string name(path);
    status_ = mode == Mode::create ? RegCreateKeyExW(HKEY_CURRENT_USER, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                                     nullptr, &key_, nullptr)
                                   : RegOpenKeyExW(HKEY_CURRENT_USER, name.c_str(), 0, KEY_READ, &key_);
    // A null key_ tells the destructor there is nothing to close.
    if (status_ != ERROR_SUCCESS)
        key_ = nullptr;
}

ScopedRegKey::~ScopedRegKey() {
    if (key_ != nullptr)
        (void)RegCloseKey(key_);
}

// Asks first for the kind and size, then for the data. text is assigned only after both calls
// succeed, so a failure leaves the caller's string alone.
LONG QueryTextValue(HKEY key, std::u16string_view name, std::u16string& text, std::size_t maxBytes) {
    const std::u16string valueName(name);
    DWORD type = 0;
    DWORD size = 0;
    if (const LONG status = RegQueryValueExW(key, valueName.c_str(), nullptr, &type, nullptr, &size);
        status != ERROR_SUCCESS)
        return status;
    if (type != REG_SZ)
        return ERROR_BAD_FORMAT;
    // The size is in bytes and counts the terminator, so "abc" needs a maxBytes of at least 8.
    if (size > maxBytes)
        return ERROR_MORE_DATA;
    // The extra unit stays zero and also makes room for an odd byte count. For "abc" the size is 8
    // and the buffer holds 5 units.
    std::vector<char16_t> buffer(size / sizeof(char16_t) + 1, u'\0');
    if (const LONG status =
            RegQueryValueExW(key, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
        status != ERROR_SUCCESS)
        return status;
    // The text ends at the first null, so the terminator is not part of the result and anything
    // after an embedded null is dropped.
    text.assign(buffer.begin(), std::find(buffer.begin(), buffer.end(), u'\0'));
    return ERROR_SUCCESS;
}

LONG QueryNumberValue(HKEY key, std::u16string_view name, DWORD& number) {
    const std::u16string valueName(name);
    DWORD type = 0;
    DWORD size = 0;
    if (const LONG status = RegQueryValueExW(key, valueName.c_str(), nullptr, &type, nullptr, &size);
        status != ERROR_SUCCESS)
        return status;
    if (type != REG_DWORD)
        return ERROR_BAD_FORMAT;
    // Reading into a local keeps number unchanged when the second query fails.
    DWORD read = 0;
    size = sizeof read;
    if (const LONG status =
            RegQueryValueExW(key, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&read), &size);
        status != ERROR_SUCCESS)
        return status;
    number = read;
    return ERROR_SUCCESS;
}

LONG SetTextValue(HKEY key, std::u16string_view name, std::u16string_view text) {
    const std::u16string valueName(name);
    // The copy supplies the terminator that the byte count below includes: "hi" is written as 6
    // bytes.
    const std::u16string stored(text);
    return RegSetValueExW(key, valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(stored.c_str()),
                          static_cast<DWORD>((stored.size() + 1) * sizeof(char16_t)));
}

LONG SetNumberValue(HKEY key, std::u16string_view name, DWORD number) {
    const std::u16string valueName(name);
    return RegSetValueExW(key, valueName.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
}

}  // namespace osl
