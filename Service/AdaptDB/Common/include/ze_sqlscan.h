// The scan of statement text: parameters written as a colon and a name
// become engine markers, the names after "into" in a select are collected,
// comments are dropped and quoted text is kept as it stands. Pure text in,
// text and names out, so it is tested and fuzzed without any engine.
#pragma once

#include <string>
#include <vector>

// Longest parameter name; later name characters stay in the text.
inline constexpr int ze_SqlMaxNameLength = 64;

struct Ze_SqlScan {
    std::u16string text;
    std::vector<std::u16string> params;
    std::vector<std::u16string> intos;
    bool returnsRows = false;
};

// ASCII letters, digits and the underscore, judged on the whole unit.
bool ZeSqlIsNameChar(char16_t c) noexcept;

// bindMethod ze_AdbBindReplace writes "?name?" for a parameter, any other
// value a lone "?".
Ze_SqlScan ZeScanStatement(std::u16string_view text, int bindMethod);
