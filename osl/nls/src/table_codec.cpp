// Single-byte code pages that iconv lacks, kept as our own tables of the
// upper 128 byte values (the lower half is ASCII).
#include <algorithm>
#include <iterator>
#include <string>

#include "codecs_internal.h"

namespace osl::nls_detail {
namespace {

// Code page 720 (Arabic, DOS).
constexpr char16_t kCp720Upper[128] = {
    0x0080, 0x0081, 0x00E9, 0x00E2, 0x0084, 0x00E0, 0x0086, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x008D, 0x008E, 0x008F, 0x0090, 0x0651, 0x0652, 0x00F4, 0x00A4, 0x0640, 0x00FB, 0x00F9, 0x0621, 0x0622,
    0x0623, 0x0624, 0x00A3, 0x0625, 0x0626, 0x0627, 0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E,
    0x062F, 0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x0636, 0x0637, 0x0638, 0x0639, 0x063A, 0x0641, 0x00B5, 0x0642,
    0x0643, 0x0644, 0x0645, 0x0646, 0x0647, 0x0648, 0x0649, 0x064A, 0x2261, 0x064B, 0x064C, 0x064D, 0x064E,
    0x064F, 0x0650, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The pointer carries no length: upper must lead to 128 units, since decoding indexes up to 127
// and encoding searches all 128.
struct SingleByteTable {
    UINT codePage;
    const char16_t* upper;
};

constexpr SingleByteTable kTables[] = {
    {720, kCp720Upper},
};

// Null means the page has no table here; both codecs then return false and the caller's chain
// moves on.
const char16_t* UpperHalf(UINT codePage) {
    for (const SingleByteTable& t : kTables) {
        if (t.codePage == codePage)
            return t.upper;
    }
    return nullptr;
}

}  // namespace

bool TableDecode(UINT codePage, const char* src, std::size_t len, Utf16Sink& out) {
    const char16_t* upper = UpperHalf(codePage);
    if (upper == nullptr)
        return false;
    // Stopping at an overflow still ends in true, because the page was served. False would pass
    // the same text to the next codec.
    for (std::size_t i = 0; i < len && !out.Overflow(); ++i) {
        // Where char is signed, byte 0x82 would be negative without this cast and pass for ASCII
        // below.
        auto b = static_cast<unsigned char>(src[i]);
        out.Put(b < 0x80 ? static_cast<char16_t>(b) : upper[b - 0x80]);
    }
    return true;
}

bool TableEncode(UINT codePage, const char16_t* src, std::size_t len, ByteSink& out, EncodeOptions& options) {
    const char16_t* upper = UpperHalf(codePage);
    if (upper == nullptr)
        return false;
    for (std::size_t i = 0; i < len && !out.Overflow(); ++i) {
        char16_t unit = src[i];
        // The table covers only bytes 0x80 and up, so ASCII is written directly and never searched
        // for.
        if (unit < 0x80) {
            out.Put(static_cast<char>(unit));
            continue;
        }
        // Searches the decoding table backwards; if a character stood there twice, the lower byte
        // would win.
        const char16_t* hit = std::find(upper, upper + 128, unit);
        if (hit != upper + 128) {
            // The position gives the byte: U+00E9 sits at index 2 of the 720 table, so it becomes
            // 0x82, which decodes to U+00E9 again.
            out.Put(static_cast<char>(0x80 + (hit - upper)));
            continue;
        }
        // Reached by units from 0x80 up that the table lacks, such as U+20AC on page 720.
        PutReplacement(src, len, i, out, options);
    }
    return true;
}

}  // namespace osl::nls_detail
