// Encoders for UTF-8 and 1252, written out instead of going through iconv,
// with exactly the iconv path's results: a unit that does not convert (a
// lone surrogate in UTF-8, a character 1252 lacks) becomes the caller's
// default character, else U+FFFD in UTF-8 and "?" in 1252, and marks the
// default as used; a surrogate pair counts as one character. The five
// code points 1252 leaves undefined stand for their own byte (or for the
// caller's default character) without marking the default as used.
#include <cstdint>
#include <cstring>
#include <string>

#include "ascii_batch_internal.h"
#include "codecs_internal.h"

namespace osl::nls_detail {
namespace {

constexpr std::size_t kBatch = kAsciiBatch;

// Writes bytes straight into a destination known to be large enough.
class PlainByteWriter {
public:
    explicit PlainByteWriter(char* dst) : next_(dst) {}
    void MakeRoom() {}
    void Put(unsigned char byte) { *next_++ = static_cast<char>(byte); }
    // Narrows a batch of units when they are all ASCII.
    bool PutAscii(const char16_t* units) {
        if (!NarrowAsciiBatch(units, next_))
            return false;
        next_ += kBatch;
        return true;
    }
    void PutText(const char* text) {
        const std::size_t n = std::char_traits<char>::length(text);
        std::memcpy(next_, text, n);
        next_ += n;
    }
    char* Next() const { return next_; }

private:
    char* next_;
};

// Collects bytes and hands them to the sink in runs: for counting and for
// destinations that may be too small.
class ByteRunWriter {
public:
    explicit ByteRunWriter(ByteSink& out) : out_(out) {}
    ByteRunWriter(const ByteRunWriter&) = delete;
    ByteRunWriter& operator=(const ByteRunWriter&) = delete;
    ~ByteRunWriter() { Flush(); }

    // Room for at least one batch or one character more.
    void MakeRoom() {
        if (used_ > kSize - kRoom)
            Flush();
    }
    void Put(unsigned char byte) { buffer_[used_++] = static_cast<char>(byte); }
    bool PutAscii(const char16_t* units) {
        if (!NarrowAsciiBatch(units, buffer_ + used_))
            return false;
        used_ += kBatch;
        return true;
    }
    void PutText(const char* text) {
        Flush();
        out_.Put(text, std::char_traits<char>::length(text));
    }
    void Flush() {
        out_.Put(buffer_, used_);
        used_ = 0;
    }

private:
    static constexpr std::size_t kMaxPerUnit = 4;
    static constexpr std::size_t kRoom = kBatch > kMaxPerUnit ? kBatch : kMaxPerUnit;
    static constexpr std::size_t kSize = 1024;
    ByteSink& out_;
    char buffer_[kSize];
    std::size_t used_ = 0;
};

template <class Writer>
void PutUtf8(char32_t c, Writer& run) {
    if (c < 0x80) {
        run.Put(static_cast<unsigned char>(c));
    } else if (c < 0x800) {
        run.Put(static_cast<unsigned char>(0xC0 | (c >> 6)));
        run.Put(static_cast<unsigned char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        run.Put(static_cast<unsigned char>(0xE0 | (c >> 12)));
        run.Put(static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F)));
        run.Put(static_cast<unsigned char>(0x80 | (c & 0x3F)));
    } else {
        run.Put(static_cast<unsigned char>(0xF0 | (c >> 18)));
        run.Put(static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F)));
        run.Put(static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F)));
        run.Put(static_cast<unsigned char>(0x80 | (c & 0x3F)));
    }
}

template <class Writer>
void EncodeUtf8(const char16_t* src, std::size_t len, Writer& run, EncodeOptions& options) {
    for (std::size_t i = 0; i < len; ++i) {
        run.MakeRoom();
        if (len - i >= kBatch && run.PutAscii(src + i)) {
            i += kBatch - 1;
            continue;
        }
        const char16_t unit = src[i];
        if (unit < 0xD800 || unit > 0xDFFF) {
            PutUtf8(unit, run);
        } else if (IsHighSurrogate(unit) && i + 1 < len && IsLowSurrogate(src[i + 1])) {
            PutUtf8(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (src[i + 1] - 0xDC00), run);
            ++i;
        } else {
            options.usedDefault = true;
            if (options.defaultChar != nullptr)
                run.PutText(options.defaultChar);
            else
                PutUtf8(kReplacementChar, run);
        }
    }
}

// The characters 1252 puts at 0x80 to 0x9F; 0 where the byte is undefined.
constexpr char16_t kCp1252At80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The byte of a character in 1252, -1 when 1252 lacks it.
int Cp1252Byte(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    for (int i = 0; i < 32; ++i)
        if (kCp1252At80[i] == unit)
            return 0x80 + i;
    return -1;
}

template <class Writer>
void Encode1252(const char16_t* src, std::size_t len, Writer& run, EncodeOptions& options) {
    for (std::size_t i = 0; i < len; ++i) {
        run.MakeRoom();
        if (len - i >= kBatch && run.PutAscii(src + i)) {
            i += kBatch - 1;
            continue;
        }
        const char16_t unit = src[i];
        const int byte = Cp1252Byte(unit);
        if (byte >= 0) {
            run.Put(static_cast<unsigned char>(byte));
            continue;
        }
        const bool undefinedByte = unit >= 0x80 && unit < 0xA0 && kCp1252At80[unit - 0x80] == 0;
        if (!undefinedByte && IsHighSurrogate(unit) && i + 1 < len && IsLowSurrogate(src[i + 1]))
            ++i;
        if (!undefinedByte)
            options.usedDefault = true;
        if (options.defaultChar != nullptr)
            run.PutText(options.defaultChar);
        else
            run.Put(undefinedByte ? static_cast<unsigned char>(unit) : '?');
    }
}

}  // namespace

namespace {

// The most bytes one unit can give: a character (UTF-8 at most 3 bytes a
// unit, a surrogate pair 4 for two) or the default character's text.
std::size_t MostBytesPerUnit(UINT codePage, const EncodeOptions& options) {
    const std::size_t ownMost = codePage == 65001 ? 3 : 1;
    const std::size_t defaultLength =
        options.defaultChar != nullptr ? std::char_traits<char>::length(options.defaultChar) : 0;
    return defaultLength > ownMost ? defaultLength : ownMost;
}

// A destination with room for the most the text can give is written in
// place; any other through runs.
template <class Encode>
void EncodeWith(Encode encode, std::size_t len, std::size_t mostPerUnit, ByteSink& out) {
    constexpr std::size_t kMostInPlace = 16;
    char* room = mostPerUnit <= kMostInPlace ? out.Room(len * mostPerUnit) : nullptr;
    if (room != nullptr) {
        PlainByteWriter writer(room);
        encode(writer);
        out.Commit(static_cast<std::size_t>(writer.Next() - room));
        return;
    }
    ByteRunWriter writer(out);
    encode(writer);
}

}  // namespace

bool DirectEncode(UINT codePage, const char16_t* src, std::size_t len, ByteSink& out, EncodeOptions& options) {
    if (codePage != 65001 && codePage != 1252)
        return false;
    const std::size_t most = MostBytesPerUnit(codePage, options);
    if (codePage == 65001)
        EncodeWith([&](auto& writer) { EncodeUtf8(src, len, writer, options); }, len, most, out);
    else
        EncodeWith([&](auto& writer) { Encode1252(src, len, writer, options); }, len, most, out);
    return true;
}

}  // namespace osl::nls_detail
