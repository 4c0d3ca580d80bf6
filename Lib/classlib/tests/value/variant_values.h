// Test helpers for values: builders of the less direct kinds and plain
// views of text and bytes.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "ze_variant.h"

// Turns library values into standard containers that tests can compare, and makes variants in a
// single expression. Both views copy by pointer and length, so zeros inside are kept, and a null
// pointer becomes an empty container.
inline std::u16string Text(const Ze_WString& s) {
    const char16_t* p = s;
    return p ? std::u16string(p, static_cast<std::size_t>(s.GetLength())) : std::u16string();
}

inline std::vector<unsigned char> Bytes(const Ze_Buffer& b) {
    const unsigned char* p = b.GetPtr(0);
    return p ? std::vector<unsigned char>(p, p + b.GetLength()) : std::vector<unsigned char>();
}

inline Ze_Variant Null() {
    Ze_Variant v;
    v.ChangeType(ZE_VT_NULL);
    return v;
}

// The time parts default to 0, so Date(2020, 5, 1) is midnight of that day.
inline Ze_Variant Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    Ze_Variant v;
    v.SetDate(y, mo, d, h, mi, s);
    return v;
}

inline Ze_Variant Money(const char16_t* text) {
    return Ze_Variant(Ze_Currency(text));
}

inline Ze_Variant Binary(const std::vector<unsigned char>& bytes) {
    Ze_Variant v;
    // An empty vector may hand over a null pointer here, with size 0.
    v.SetBinary(bytes.data(), static_cast<int>(bytes.size()));
    return v;
}

inline Ze_Variant Array(std::initializer_list<int> items) {
    Ze_VariantList list;
    for (int i : items)
        list.Add(Ze_Variant(i));
    return Ze_Variant(list);
}
