// Conversions through glibc iconv. Descriptors are opened once per thread
// and code page and closed when the thread ends, so threads never share one.
#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "codecs_internal.h"

namespace osl::nls_detail {
namespace {

constexpr const char* kUtf16Name = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);

class IconvCache {
public:
    IconvCache() = default;
    IconvCache(const IconvCache&) = delete;
    IconvCache& operator=(const IconvCache&) = delete;
    ~IconvCache() {
        for (const Entry& e : entries_)
            iconv_close(e.descriptor);
    }

    // The descriptor converting codePage text to UTF-16 (toUtf16) or back;
    // kNoDescriptor when iconv does not know the code page.
    iconv_t Get(UINT codePage, bool toUtf16) {
        for (const Entry& e : entries_) {
            if (e.codePage == codePage && e.toUtf16 == toUtf16)
                return e.descriptor;
        }
        const char* name = IconvName(codePage);
        if (name == nullptr)
            return kNoDescriptor;
        iconv_t cd = toUtf16 ? iconv_open(kUtf16Name, name) : iconv_open(name, kUtf16Name);
        if (cd == kNoDescriptor)
            return kNoDescriptor;
        entries_.push_back({codePage, toUtf16, cd});
        return cd;
    }

private:
    struct Entry {
        UINT codePage;
        bool toUtf16;
        iconv_t descriptor;
    };
    std::vector<Entry> entries_;
};

thread_local IconvCache t_cache;

// CP1252 leaves five bytes undefined; they stand for the C1 control of the
// same value, so no byte is lost on the way through UTF-16 and back.
bool IsCp1252Hole(unsigned int value) {
    return value == 0x81 || value == 0x8D || value == 0x8F || value == 0x90 || value == 0x9D;
}

}  // namespace

bool IconvDecode(UINT codePage, const char* src, std::size_t len, Utf16Sink& out) {
    iconv_t cd = t_cache.Get(codePage, true);
    if (cd == kNoDescriptor)
        return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);

    char16_t buffer[512];
    char* in = const_cast<char*>(src);
    std::size_t inLeft = len;
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(buffer);
        std::size_t outLeft = sizeof buffer;
        std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        int err = rc == static_cast<std::size_t>(-1) ? errno : 0;
        out.Put(buffer, (sizeof buffer - outLeft) / sizeof(char16_t));
        if (err == EILSEQ || err == EINVAL) {
            // One bad byte becomes one replacement; decoding resumes behind it.
            auto bad = static_cast<unsigned char>(*in);
            out.Put(codePage == 1252 && IsCp1252Hole(bad) ? static_cast<char16_t>(bad) : kReplacementChar);
            ++in;
            --inLeft;
        } else if (err != 0 && err != E2BIG) {
            return false;
        }
        if (out.Overflow())
            return true;
    }
    // Decoders that hold back a character for a combining mark (1258) give it now.
    char* outPtr = reinterpret_cast<char*>(buffer);
    std::size_t outLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.Put(buffer, (sizeof buffer - outLeft) / sizeof(char16_t));
    return true;
}

bool IconvEncode(UINT codePage, const char16_t* src, std::size_t len, ByteSink& out, EncodeOptions& options) {
    iconv_t cd = t_cache.Get(codePage, false);
    if (cd == kNoDescriptor)
        return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);

    char buffer[1024];
    char* in = reinterpret_cast<char*>(const_cast<char16_t*>(src));
    std::size_t inLeft = len * sizeof(char16_t);
    auto putReplacement = [&](char16_t unit) {
        if (options.defaultChar != nullptr) {
            out.Put(options.defaultChar, std::char_traits<char>::length(options.defaultChar));
            return;
        }
        // Through the descriptor, so a stateful encoding shifts as needed.
        char16_t replacement = codePage == 65001 ? kReplacementChar : u'?';
        if (codePage == 1252 && IsCp1252Hole(unit))
            replacement = 0;
        if (replacement == 0) {
            out.Put(static_cast<char>(unit));
            return;
        }
        char* repIn = reinterpret_cast<char*>(&replacement);
        std::size_t repLeft = sizeof replacement;
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        iconv(cd, &repIn, &repLeft, &outPtr, &outLeft);
        out.Put(buffer, sizeof buffer - outLeft);
    };

    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        int err = rc == static_cast<std::size_t>(-1) ? errno : 0;
        out.Put(buffer, sizeof buffer - outLeft);
        if (err == EILSEQ || err == EINVAL) {
            // The unit (or surrogate pair) that does not convert is replaced.
            char16_t unit;
            std::memcpy(&unit, in, sizeof unit);
            std::size_t skip = sizeof(char16_t);
            if (IsHighSurrogate(unit) && inLeft >= 2 * sizeof(char16_t)) {
                char16_t next;
                std::memcpy(&next, in + sizeof(char16_t), sizeof next);
                if (IsLowSurrogate(next))
                    skip *= 2;
            }
            bool isHole = codePage == 1252 && IsCp1252Hole(unit);
            if (!isHole)
                options.usedDefault = true;
            putReplacement(unit);
            in += skip;
            inLeft -= skip;
        } else if (err != 0 && err != E2BIG) {
            return false;
        }
        if (out.Overflow())
            return true;
    }
    // Return a stateful encoding to its initial shift state.
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.Put(buffer, sizeof buffer - outLeft);
    return true;
}

}  // namespace osl::nls_detail
