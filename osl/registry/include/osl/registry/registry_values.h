// Typed access to one registry value at a time: an open key that closes
// itself, and reads that answer a value only when it has the kind asked
// for. Callers that keep settings in the registry use these rather than
// repeating the size and kind checks of RegQueryValueExW.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "osl/registry/registry.h"

namespace osl {

// A key opened (or created) below HKEY_CURRENT_USER, closed when it goes.
// Get() is null when the open failed; Status() tells why.
class ScopedRegKey {
public:
    enum class Mode { open, create };

    ScopedRegKey(std::u16string_view path, Mode mode);
    ScopedRegKey(const ScopedRegKey&) = delete;
    ScopedRegKey& operator=(const ScopedRegKey&) = delete;
    ~ScopedRegKey();

    HKEY Get() const noexcept { return key_; }
    LONG Status() const noexcept { return status_; }

private:
    HKEY key_ = nullptr;
    LONG status_ = ERROR_SUCCESS;
};

// No limit on the size of a text value.
inline constexpr std::size_t kAnyValueSize = std::numeric_limits<std::size_t>::max();

// The text value name of key up to its first NUL. ERROR_FILE_NOT_FOUND
// when missing, ERROR_BAD_FORMAT when it is not text, ERROR_MORE_DATA when
// its bytes with the terminator exceed maxBytes; text is set only on
// success.
LONG QueryTextValue(HKEY key, std::u16string_view name, std::u16string& text, std::size_t maxBytes = kAnyValueSize);
// The 32-bit number value name of key; ERROR_BAD_FORMAT when it is not a
// number. number is set only on success.
LONG QueryNumberValue(HKEY key, std::u16string_view name, DWORD& number);

// Writes text (stored with its terminator) or a number as the value name.
LONG SetTextValue(HKEY key, std::u16string_view name, std::u16string_view text);
LONG SetNumberValue(HKEY key, std::u16string_view name, DWORD number);

}  // namespace osl
