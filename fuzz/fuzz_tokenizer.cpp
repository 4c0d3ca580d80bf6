// Arbitrary text, delimiters and flags through Parse of both list widths,
// in a double-byte process code page so lead bytes are exercised too.
// Layout: flags byte, escape byte, delimiter count, delimiters, text.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ze_codepage.h"
#include "ze_strlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    static const bool once = (ZeSetLocaleCP(932), true);
    (void)once;
    const uint8_t flags = data[0];
    const char escape = static_cast<char>(data[1] & 0x7F);
    std::size_t delimCount = data[2] % 4;
    if (size < 3 + delimCount)
        return 0;
    std::vector<char> delims(data + 3, data + 3 + delimCount);
    delims.push_back('\0');
    std::vector<char> text(data + 3 + delimCount, data + size);
    text.push_back('\0');  // the text ends at its first 0 byte

    const int merge = flags & 1;
    const int quotes = (flags >> 1) & 1;
    const int stripQuotes = (flags >> 2) & 1;
    const int dropDelim = (flags >> 3) & 1;
    const int brackets = (flags >> 4) & 1;

    Ze_AStrList narrow;
    int n = narrow.Parse(text.data(), delims.data(), escape, merge, quotes, stripQuotes, dropDelim, brackets);
    if (n != narrow.Count())
        std::abort();

    std::vector<char16_t> wideText;
    for (char c : text)
        wideText.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    std::vector<char16_t> wideDelims;
    for (char c : delims)
        wideDelims.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    Ze_WStrList wide;
    int w = wide.Parse(wideText.data(), wideDelims.data(), escape, merge, quotes, stripQuotes, dropDelim, brackets);
    if (w != wide.Count())
        std::abort();
    wide.MergeAll(flags & 0x20);
    wide.RemoveDupList();
    return 0;
}
