// Pieces of the pages the HTML view tests are made of.
#pragma once

#include <string>
#include <string_view>

namespace osl::html_samples {

// `count` copies of `unit` in a row.
inline std::string Repeated(std::string_view unit, int count) {
    std::string out;
    out.reserve(unit.size() * static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        out += unit;
    return out;
}

}  // namespace osl::html_samples
