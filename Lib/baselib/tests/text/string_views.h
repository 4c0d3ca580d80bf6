// Test helpers: the text of a string as a standard string, and the address
// of its pooled block (null for an empty string without a block).
#pragma once

#include <cstddef>
#include <string>

#include "ze_string.h"

inline std::u16string U(const Ze_WString& s) {
    const char16_t* p = s;
    return p ? std::u16string(p, static_cast<std::size_t>(s.GetLength())) : std::u16string();
}

inline std::string A(const Ze_AString& s) {
    const char* p = s;
    return p ? std::string(p, static_cast<std::size_t>(s.GetLength())) : std::string();
}

inline const void* Block(const Ze_WString& s) {
    return static_cast<const char16_t*>(s);
}
