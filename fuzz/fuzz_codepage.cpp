// Arbitrary bytes through every code page: 8-bit to UTF-16 and back, the
// same bytes taken as UTF-16 units, and the code-page to code-page path.
// Each conversion is sized by its own query and must fill exactly that. The
// double-byte pages kept as our own tables must also give back, from their
// own bytes, the text they decoded (with U+FFFD written as "?"). Code
// pages that decode in place must give the same units from bytes lying in
// the upper half of the destination, and from pieces cut at split points.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ze_codepage.h"

namespace {

constexpr unsigned int kCodePages[] = {720,   850,   852,   862,   866,   874,   932,   936,   949,
                                       950,   1200,  1250,  1251,  1252,  1253,  1254,  1255,  1256,
                                       1257,  1258,  20866, 21866, 28592, 28593, 28594, 28595, 28596,
                                       28597, 28598, 38598, 50220, 50225, 51932, 52936, 65001};
constexpr std::size_t kCount = sizeof kCodePages / sizeof kCodePages[0];

void Check(bool ok) {
    if (!ok)
        std::abort();
}

bool IsTablePage(unsigned int cp) {
    return cp == 932 || cp == 936 || cp == 949 || cp == 950;
}

// Decoded text of a table page, encoded in that page and decoded again.
void CheckRoundTrip(const std::vector<char16_t>& wide, int units, unsigned int cp) {
    int bytes = ZeToAscii(nullptr, 0, wide.data(), units, cp);
    std::vector<char> narrow(static_cast<std::size_t>(bytes) + 1);
    Check(bytes > 0 && ZeToAscii(narrow.data(), bytes, wide.data(), units, cp) == bytes);
    std::vector<char16_t> again(static_cast<std::size_t>(units) + 1);
    Check(ZeToUnicode(nullptr, 0, narrow.data(), bytes, cp) == units);
    Check(ZeToUnicode(again.data(), units, narrow.data(), bytes, cp) == units);
    for (int i = 0; i < units; ++i)
        Check(again[i] == (wide[i] == 0xFFFD ? u'?' : wide[i]));
}

// The bytes arriving step at a time in the upper half of the destination,
// as a file is read, and decoded in place up to where the code page allows
// a cut, must give the units of the whole.
void CheckInPlace(const char* text, int len, unsigned int cp, const std::vector<char16_t>& wide, int units, int step) {
    std::vector<char16_t> block(static_cast<std::size_t>(len) + 1);
    char* bytes = reinterpret_cast<char*>(block.data()) + len;
    int got = 0;
    int decoded = 0;
    int made = 0;
    while (got < len) {
        const int count = std::min(step, len - got);
        std::memcpy(bytes + got, text + got, static_cast<std::size_t>(count));
        got += count;
        const int cut = got == len ? len : decoded + ZeDecodeSplitPoint(cp, bytes + decoded, got - decoded);
        Check(cut >= decoded && cut <= got && cut + 3 >= got);
        if (cut > decoded)
            made += ZeToUnicode(block.data() + made, cut - decoded, bytes + decoded, cut - decoded, cp);
        decoded = cut;
    }
    Check(made == units && std::memcmp(block.data(), wide.data(), static_cast<std::size_t>(units) * 2) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 4096)
        return 0;
    unsigned int from = kCodePages[data[0] % kCount];
    unsigned int to = kCodePages[data[1] % kCount];
    const char* text = reinterpret_cast<const char*>(data + 2);
    int len = static_cast<int>(size - 2);

    int units = ZeToUnicode(nullptr, 0, text, len, from);
    std::vector<char16_t> wide(static_cast<std::size_t>(units) + 1);
    if (units > 0)
        Check(ZeToUnicode(wide.data(), units, text, len, from) == units);
    if (units > 0 && IsTablePage(from))
        CheckRoundTrip(wide, units, from);
    if (units > 0 && ZeDecodesInPlace(from) != 0)
        CheckInPlace(text, len, from, wide, units, 1 + data[1] % 7);

    int bytes = units > 0 ? ZeToAscii(nullptr, 0, wide.data(), units, to) : 0;
    std::vector<char> narrow(static_cast<std::size_t>(bytes) + 1);
    if (bytes > 0)
        Check(ZeToAscii(narrow.data(), bytes, wide.data(), units, to) == bytes);

    // The input bytes read as UTF-16 (lone surrogates included).
    std::vector<char16_t> raw(static_cast<std::size_t>(len) / 2 + 1);
    std::memcpy(raw.data(), text, raw.size() * 2 - 2);
    int rawUnits = len / 2;
    int rawBytes = ZeToAscii(nullptr, 0, raw.data(), rawUnits, from);
    std::vector<char> rawOut(static_cast<std::size_t>(rawBytes) + 1);
    if (rawBytes > 0)
        Check(ZeToAscii(rawOut.data(), rawBytes, raw.data(), rawUnits, from) == rawBytes);

    int converted = Ze_ConvCodePageSize(text, len, from, to);
    std::vector<char> conv(static_cast<std::size_t>(converted) + 1);
    Check(Ze_ConvCodePage(conv.data(), text, len, from, to) == converted);
    return 0;
}
