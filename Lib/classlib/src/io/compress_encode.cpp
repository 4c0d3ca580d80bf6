// Building a container: LZSS over a 4096-byte window, with the match of
// each position found by the search trees of compress_match_tree.h, whose
// functions are inline so that the per-byte loop below makes no calls.
// The private members named in ze_compress.h hand over to the same
// functions.
#include <memory>
#include <vector>

#include "io/compress_format.h"
#include "io/compress_match_tree.h"
#include "ze_compress.h"

using namespace ze_compress;

void Ze_Compress::InitTree(_Ze_Compress_Buf& work) {
    ResetWorkArea(work);
}

void Ze_Compress::InsertNode(_Ze_Compress_Buf& work, int r) {
    InsertString(work, r);
}

void Ze_Compress::DeleteNode(_Ze_Compress_Buf& work, int p) {
    DeleteString(work, p);
}

namespace {

// Writes the window byte at pos, and its copy behind the end.
void WriteWindow(_Ze_Compress_Buf& work, int pos, unsigned char c) {
    work.window[pos] = c;
    if (pos < kOverlap)
        work.window[pos + kWindowSize] = c;
}

// Collects one flag byte and up to eight items, then moves them to out.
class GroupWriter {
public:
    explicit GroupWriter(std::vector<unsigned char>& out) : out_(out) {}

    void Literal(unsigned char b) {
        group_[0] |= mask_;
        group_[used_++] = b;
        Next();
    }
    void Reference(int position, int length) {
        group_[used_++] = static_cast<unsigned char>(position);
        group_[used_++] = static_cast<unsigned char>(((position >> 4) & 0xF0) | (length - (kLiteralLimit + 1)));
        Next();
    }
    void Flush() {
        if (used_ > 1)
            out_.insert(out_.end(), group_, group_ + used_);
        group_[0] = 0;
        used_ = 1;
        mask_ = 1;
    }

private:
    void Next() {
        mask_ = static_cast<unsigned char>(mask_ << 1);
        if (mask_ == 0)
            Flush();
    }

    std::vector<unsigned char>& out_;
    unsigned char group_[1 + 8 * 2] = {};
    int used_ = 1;
    unsigned char mask_ = 1;
};

}  // namespace

long Ze_Compress::Encode(const Ze_Buffer& in, Ze_Buffer& out) {
    const long length = in.GetLength();
    if (length < kMinContainer || IsCompressBuffer(in)) {
        out = in;
        return 0;
    }
    const unsigned char* input = in;
    const unsigned char* const inputEnd = input + length;

    std::vector<unsigned char> container;
    container.reserve(static_cast<std::size_t>(length / 2 + 64));
    container.insert(container.end(), {kMagicHigh, kMagicLow, 0, 0, 0, 0});

    // Every part of the work area that is read is set by ResetWorkArea or
    // before its first read, so the rest is left as allocated.
    const auto work = std::make_unique_for_overwrite<_Ze_Compress_Buf>();
    ResetWorkArea(*work);

    int s = 0;
    int r = kFirstWrite;
    int len = 0;
    while (len < kMaxMatch && input != inputEnd)
        WriteWindow(*work, r + len++, *input++);
    for (int i = 1; i <= kMaxMatch; ++i)
        InsertString(*work, r - i);
    InsertString(*work, r);

    GroupWriter groups(container);
    while (len > 0) {
        if (work->matchLength > len)
            work->matchLength = len;
        if (work->matchLength <= kLiteralLimit) {
            work->matchLength = 1;
            groups.Literal(work->window[r]);
        } else {
            groups.Reference(work->matchPosition, work->matchLength);
        }
        const int consumed = work->matchLength;
        int i = 0;
        for (; i < consumed && input != inputEnd; ++i) {
            DeleteString(*work, s);
            WriteWindow(*work, s, *input++);
            s = (s + 1) & kWindowMask;
            r = (r + 1) & kWindowMask;
            InsertString(*work, r);
        }
        for (; i < consumed; ++i) {
            DeleteString(*work, s);
            s = (s + 1) & kWindowMask;
            r = (r + 1) & kWindowMask;
            if (--len > 0)
                InsertString(*work, r);
        }
    }
    groups.Flush();

    const long size = static_cast<long>(container.size());
    if (size < kMinContainer) {
        // So short a container would not be recognised when read back.
        out = in;
        return 0;
    }
    const unsigned int crc = StreamCrc(container.data() + kHeaderSize, size - kHeaderSize);
    container[2] = static_cast<unsigned char>(crc >> 24);
    container[3] = static_cast<unsigned char>(crc >> 16);
    container[4] = static_cast<unsigned char>(crc >> 8);
    container[5] = static_cast<unsigned char>(crc);
    out.Set(container.data(), size);
    return 0;
}
