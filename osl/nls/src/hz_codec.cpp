// HZ (code page 52936): 7-bit GB2312. "~{" switches to GB mode, where each
// pair of bytes 0x21..0x7E is a GB2312 character with the high bits cleared;
// "~}" switches back; in ASCII mode "~~" is a tilde and "~" before a line
// feed joins two lines. The GB2312 part goes through the EUC-CN converter.
#include <string>

#include "codecs_internal.h"

namespace osl::nls_detail {
namespace {

// Decoding and encoding both walk the input once with a mode flag that starts in ASCII. The
// decoder gathers GB pairs in a run and converts it before writing anything else, so the output
// keeps input order. The encoder tries each non-ASCII character on its own and writes a shift only
// when the mode changes.
constexpr UINT kHzCodePage = 52936;
constexpr UINT kEucCnCodePage = 20936;

bool IsGbByte(unsigned char b) {
    return b >= 0x21 && b <= 0x7E;
}

}  // namespace

bool HzDecode(UINT codePage, const char* src, std::size_t len, Utf16Sink& out) {
    if (codePage != kHzCodePage)
        return false;
    bool gbMode = false;
    std::string run;  // GB pairs in EUC form, converted together
    auto flushRun = [&] {
        if (!run.empty())
            IconvDecode(kEucCnCodePage, run.data(), run.size(), out);
        run.clear();
    };
    std::size_t i = 0;
    while (i < len && !out.Overflow()) {
        auto b = static_cast<unsigned char>(src[i]);
        // Shifts are looked for only where a pair could start, so a 7E that is the second byte of
        // a pair is not taken for one. A tilde that ends the input or opens no known escape falls
        // through to the code below.
        if (b == '~' && i + 1 < len) {
            char next = src[i + 1];
            if (next == '{' || next == '}') {
                flushRun();
                gbMode = next == '{';
                i += 2;
                continue;
            }
            if (!gbMode && (next == '~' || next == '\n')) {
                if (next == '~')
                    out.Put(u'~');
                i += 2;
                continue;
            }
        }
        if (gbMode && IsGbByte(b) && i + 1 < len && IsGbByte(static_cast<unsigned char>(src[i + 1]))) {
            // Setting the high bits gives the EUC form: 56 50 becomes D6 D0, which is U+4E2D.
            run += static_cast<char>(b | 0x80);
            run += static_cast<char>(static_cast<unsigned char>(src[i + 1]) | 0x80);
            i += 2;
            continue;
        }
        // A byte outside any pair leaves the mode as it is, so a line feed within GB text does not
        // end it.
        flushRun();
        out.Put(b < 0x80 ? static_cast<char16_t>(b) : kReplacementChar);
        ++i;
    }
    flushRun();
    return true;
}

bool HzEncode(UINT codePage, const char16_t* src, std::size_t len, ByteSink& out, EncodeOptions& options) {
    if (codePage != kHzCodePage)
        return false;
    bool gbMode = false;
    auto enterMode = [&](bool gb) {
        if (gb != gbMode)
            out.Put(gb ? "~{" : "~}", 2);
        gbMode = gb;
    };
    for (std::size_t i = 0; i < len && !out.Overflow(); ++i) {
        char16_t unit = src[i];
        if (unit < 0x80) {
            enterMode(false);
            if (unit == u'~')
                out.Put('~');
            out.Put(static_cast<char>(unit));
            continue;
        }
        std::size_t units = 1;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < len && src[i + 1] >= 0xDC00 && src[i + 1] <= 0xDFFF)
            units = 2;
        char gb[8];
        ByteSink pair(gb, sizeof gb);
        // The trial has its own options, so the caller's usedDefault changes only when a
        // replacement is really written below.
        EncodeOptions strict;
        strict.defaultChar = "";
        IconvEncode(kEucCnCodePage, src + i, units, pair, strict);
        i += units - 1;
        auto hi = static_cast<unsigned char>(gb[0]);
        auto lo = static_cast<unsigned char>(gb[1]);
        if (!strict.usedDefault && pair.Used() == 2 && hi >= 0xA1 && lo >= 0xA1) {
            enterMode(true);
            out.Put(static_cast<char>(hi & 0x7F));
            out.Put(static_cast<char>(lo & 0x7F));
            continue;
        }
        // In GB mode the replacement's bytes would be read back as halves of pairs.
        enterMode(false);
        options.usedDefault = true;
        if (options.defaultChar != nullptr) {
            out.Put(options.defaultChar, std::char_traits<char>::length(options.defaultChar));
        } else {
            out.Put('?');
        }
    }
    // Text that ends in GB characters still needs its closing "~}".
    enterMode(false);
    return true;
}

}  // namespace osl::nls_detail
