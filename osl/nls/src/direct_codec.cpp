// Decoders for the two code pages that almost all text arrives in, UTF-8 and
// 1252, written out instead of going through iconv. They give exactly what
// the iconv path gives, bad bytes included: a byte that starts no complete,
// well-formed UTF-8 sequence becomes one U+FFFD and decoding resumes behind
// it; the five bytes that 1252 leaves undefined stand for the C1 control of
// the same value.
#include <cstdint>
#include <cstring>

#include "ascii_batch_internal.h"
#include "codecs_internal.h"

namespace osl::nls_detail {
namespace {

constexpr std::size_t kBatch = kAsciiBatch;

// Inputs from this size on give units that are written around the cache.
// Callers that read the units straight back decode smaller pieces (the XML
// reader's 64 KB windows stay in the cache); a file's text is decoded in
// pieces of about 128 KB into an answer written once.
constexpr std::size_t kStreamFrom = 96 * 1024;

// Writes units straight into a destination known to be large enough; for a
// large one, ASCII blocks are written with streaming stores.
class PlainWriter {
public:
    PlainWriter(char16_t* dst, bool stream) : next_(dst), stream_(stream) {}
    PlainWriter(const PlainWriter&) = delete;
    PlainWriter& operator=(const PlainWriter&) = delete;
    ~PlainWriter() {
        if (stream_)
            StreamedUnitsDone();
    }
    void MakeRoom() {}
    void Put(char16_t unit) { *next_++ = unit; }
    // Widens a batch of bytes when they are all ASCII.
    bool PutAscii(const unsigned char* bytes) {
        if (!WidenAsciiBatch(bytes, next_))
            return false;
        next_ += kBatch;
        return true;
    }
    // Widens whole blocks of ASCII bytes among the len at bytes; answers
    // how many bytes it took.
    std::size_t PutAsciiBlocks(const unsigned char* bytes, std::size_t len) {
        const std::size_t done = stream_ ? StreamAsciiBlocks(bytes, len, next_) : WidenAsciiBlocks(bytes, len, next_);
        next_ += done;
        return done;
    }
    char16_t* Next() const { return next_; }

private:
    char16_t* next_;
    bool stream_;
};

// Collects units and hands them to the sink in runs: for counting and for
// destinations that may be too small.
class RunWriter {
public:
    explicit RunWriter(Utf16Sink& out) : out_(out) {}
    RunWriter(const RunWriter&) = delete;
    RunWriter& operator=(const RunWriter&) = delete;
    ~RunWriter() { Flush(); }

    // Room for at least kBatch more units.
    void MakeRoom() {
        if (used_ > kSize - kBatch)
            Flush();
    }
    void Put(char16_t unit) { buffer_[used_++] = unit; }
    bool PutAscii(const unsigned char* bytes) {
        if (!WidenAsciiBatch(bytes, buffer_ + used_))
            return false;
        used_ += kBatch;
        return true;
    }
    // Runs go through the buffer a batch at a time.
    std::size_t PutAsciiBlocks(const unsigned char*, std::size_t) { return 0; }
    void Flush() {
        out_.Put(buffer_, used_);
        used_ = 0;
    }

private:
    static constexpr std::size_t kSize = 1024;
    Utf16Sink& out_;
    char16_t buffer_[kSize];
    std::size_t used_ = 0;
};

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The range the second byte of a sequence must lie in, by its lead byte
// (no overlong forms, no surrogates, nothing above U+10FFFF).
struct SecondByteRange {
    unsigned char low;
    unsigned char high;
};

SecondByteRange SecondRange(unsigned char lead) {
    switch (lead) {
    case 0xE0: return {0xA0, 0xBF};
    case 0xED: return {0x80, 0x9F};
    case 0xF0: return {0x90, 0xBF};
    case 0xF4: return {0x80, 0x8F};
    default: return {0x80, 0xBF};
    }
}

// Bytes of the sequence a lead byte opens; 0 when it opens none.
int SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// The code point of the well-formed sequence at p (left bytes remain),
// moving p past it; -1 when none starts there.
long ReadSequence(const unsigned char*& p, std::size_t left) {
    const unsigned char lead = p[0];
    const int n = SequenceLength(lead);
    if (n == 0 || left < static_cast<std::size_t>(n))
        return -1;
    const SecondByteRange second = SecondRange(lead);
    if (p[1] < second.low || p[1] > second.high)
        return -1;
    for (int i = 2; i < n; ++i)
        if (!IsContinuation(p[i]))
            return -1;
    long cp = lead & (0x7F >> n);
    for (int i = 1; i < n; ++i)
        cp = (cp << 6) | (p[i] & 0x3F);
    p += n;
    return cp;
}

template <class Writer>
void DecodeUtf8(const char* src, std::size_t len, Writer& run) {
    const auto* p = reinterpret_cast<const unsigned char*>(src);
    const unsigned char* end = p + len;
    while (p < end) {
        run.MakeRoom();
        if (static_cast<std::size_t>(end - p) >= kBatch) {
            if (const std::size_t done = run.PutAsciiBlocks(p, static_cast<std::size_t>(end - p))) {
                p += done;
                continue;
            }
            if (run.PutAscii(p)) {
                p += kBatch;
                continue;
            }
        }
        if (*p < 0x80) {
            run.Put(*p++);
            continue;
        }
        const long cp = ReadSequence(p, static_cast<std::size_t>(end - p));
        if (cp < 0) {
            run.Put(kReplacementChar);
            ++p;
        } else if (cp < 0x10000) {
            run.Put(static_cast<char16_t>(cp));
        } else {
            run.Put(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            run.Put(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
    }
}

// 1252 from 0x80 to 0x9F; the other bytes are their own code points.
constexpr char16_t kCp1252From80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t Cp1252Unit(unsigned char b) {
    return b >= 0x80 && b < 0xA0 ? kCp1252From80[b - 0x80] : static_cast<char16_t>(b);
}

// Whole ASCII blocks when the writer takes them, else a batch at a time:
// widened at once when it is all ASCII, else byte by byte (every byte is
// one unit); the tail shorter than a batch byte by byte.
template <class Writer>
void Decode1252(const char* src, std::size_t len, Writer& run) {
    const auto* p = reinterpret_cast<const unsigned char*>(src);
    std::size_t i = 0;
    while (len - i >= kBatch) {
        run.MakeRoom();
        if (const std::size_t done = run.PutAsciiBlocks(p + i, len - i)) {
            i += done;
            continue;
        }
        if (!run.PutAscii(p + i))
            for (std::size_t k = 0; k < kBatch; ++k)
                run.Put(Cp1252Unit(p[i + k]));
        i += kBatch;
    }
    run.MakeRoom();
    for (; i < len; ++i)
        run.Put(Cp1252Unit(p[i]));
}

// Neither code page gives more units than it has bytes, so a destination
// with room for len units is written in place.
template <class Decode>
void DecodeWith(Decode decode, std::size_t len, Utf16Sink& out) {
    if (char16_t* room = out.Room(len)) {
        std::size_t made = 0;
        {
            PlainWriter writer(room, len >= kStreamFrom);
            decode(writer);
            made = static_cast<std::size_t>(writer.Next() - room);
        }
        out.Commit(made);
        return;
    }
    RunWriter writer(out);
    decode(writer);
}

}  // namespace

bool DirectDecodesInPlace(UINT codePage) {
    return codePage == 65001 || codePage == 1252;
}

// A UTF-8 decision at a byte looks at most three bytes ahead, and a byte
// that is not a continuation byte ends every sequence before it, well-formed
// or not: cut at the last such byte among the last three, the bytes before
// decode alike whatever follows. When the last three are all continuation
// bytes, every sequence that could take them in started four or more bytes
// back and is complete.
std::size_t DirectSplitPoint(UINT codePage, const char* src, std::size_t len) {
    if (codePage != 65001)
        return len;
    const auto* p = reinterpret_cast<const unsigned char*>(src);
    const std::size_t first = len > 3 ? len - 3 : 0;
    for (std::size_t i = len; i > first; --i)
        if (!IsContinuation(p[i - 1]))
            return i - 1;
    return len;
}

bool DirectDecode(UINT codePage, const char* src, std::size_t len, Utf16Sink& out) {
    if (!DirectDecodesInPlace(codePage))
        return false;
    if (codePage == 65001) {
        DecodeWith([&](auto& writer) { DecodeUtf8(src, len, writer); }, len, out);
        return true;
    }
    DecodeWith([&](auto& writer) { Decode1252(src, len, writer); }, len, out);
    return true;
}

}  // namespace osl::nls_detail
