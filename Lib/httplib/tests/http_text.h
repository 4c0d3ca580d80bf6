// Test helpers: wide library texts as plain strings for readable
// comparisons (ASCII only; anything else shows as '?').
#pragma once

#include <string>

#include "ze_buffer.h"
#include "ze_string.h"

inline std::string Text(const Ze_WString& s) {
    std::string out;
    for (int i = 0; i < s.GetLength(); ++i)
        out += s[i] < 128 ? static_cast<char>(s[i]) : '?';
    return out;
}

inline std::string Bytes(const Ze_Buffer& b) {
    return std::string(static_cast<const char*>(b), static_cast<std::size_t>(b.GetLength()));
}

inline Ze_WString Wide(const std::string& s) {
    return Ze_WString(s.c_str(), static_cast<int>(s.size()), 0);
}
