// Building a container: LZSS over a 4096-byte window whose strings are kept
// in binary search trees (one tree per first byte), so that each input byte
// costs one tree walk to find the longest earlier match.
#include <cstring>
#include <memory>
#include <vector>

#include "io/compress_format.h"
#include "ze_compress.h"

using namespace ze_compress;

namespace {

constexpr int kNil = kWindowSize;  // empty link
constexpr int kOverlap = kMaxMatch - 1;

}  // namespace

struct _Ze_Compress_Buf {
    // The window, with its first bytes repeated behind it so that a string
    // starting near the end can be compared without wrapping.
    unsigned char window[kWindowSize + kOverlap];
    int matchPosition;
    int matchLength;
    int left[kWindowSize + 1];
    int right[kWindowSize + 257];  // the last 256 are the roots, one per first byte
    int parent[kWindowSize + 1];
};

void Ze_Compress::InitTree(_Ze_Compress_Buf& work) {
    for (int i = kWindowSize + 1; i <= kWindowSize + 256; ++i)
        work.right[i] = kNil;
    for (int i = 0; i < kWindowSize; ++i)
        work.parent[i] = kNil;
}

void Ze_Compress::InsertNode(_Ze_Compress_Buf& work, int r) {
    const unsigned char* key = &work.window[r];
    int p = kWindowSize + 1 + key[0];
    int cmp = 1;
    work.right[r] = work.left[r] = kNil;
    work.matchLength = 0;
    for (;;) {
        int* child = cmp >= 0 ? &work.right[p] : &work.left[p];
        if (*child == kNil) {
            *child = r;
            work.parent[r] = p;
            return;
        }
        p = *child;
        int i = 1;
        for (; i < kMaxMatch; ++i) {
            cmp = key[i] - work.window[p + i];
            if (cmp != 0)
                break;
        }
        if (i > work.matchLength) {
            work.matchPosition = p;
            work.matchLength = i;
            if (i >= kMaxMatch)
                break;
        }
    }
    // A full match: r takes the place of the old node p, which leaves the tree.
    work.parent[r] = work.parent[p];
    work.left[r] = work.left[p];
    work.right[r] = work.right[p];
    work.parent[work.left[p]] = r;
    work.parent[work.right[p]] = r;
    if (work.right[work.parent[p]] == p)
        work.right[work.parent[p]] = r;
    else
        work.left[work.parent[p]] = r;
    work.parent[p] = kNil;
}

void Ze_Compress::DeleteNode(_Ze_Compress_Buf& work, int p) {
    if (work.parent[p] == kNil)
        return;  // not in a tree
    int q;
    if (work.right[p] == kNil) {
        q = work.left[p];
    } else if (work.left[p] == kNil) {
        q = work.right[p];
    } else {
        // Two children: the rightmost node of the left subtree replaces p.
        q = work.left[p];
        if (work.right[q] != kNil) {
            do {
                q = work.right[q];
            } while (work.right[q] != kNil);
            work.right[work.parent[q]] = work.left[q];
            work.parent[work.left[q]] = work.parent[q];
            work.left[q] = work.left[p];
            work.parent[work.left[p]] = q;
        }
        work.right[q] = work.right[p];
        work.parent[work.right[p]] = q;
    }
    work.parent[q] = work.parent[p];
    if (work.right[work.parent[p]] == p)
        work.right[work.parent[p]] = q;
    else
        work.left[work.parent[p]] = q;
    work.parent[p] = kNil;
}

namespace {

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

    auto work = std::make_unique<_Ze_Compress_Buf>();
    std::memset(work.get(), 0, sizeof(_Ze_Compress_Buf));
    InitTree(*work);
    std::memset(work->window, kWindowFill, sizeof work->window);

    int s = 0;
    int r = kFirstWrite;
    int len = 0;
    while (len < kMaxMatch && input != inputEnd)
        work->window[r + len++] = *input++;
    for (int i = 1; i <= kMaxMatch; ++i)
        InsertNode(*work, r - i);
    InsertNode(*work, r);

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
            DeleteNode(*work, s);
            const unsigned char c = *input++;
            work->window[s] = c;
            if (s < kOverlap)
                work->window[s + kWindowSize] = c;
            s = (s + 1) & kWindowMask;
            r = (r + 1) & kWindowMask;
            InsertNode(*work, r);
        }
        for (; i < consumed; ++i) {
            DeleteNode(*work, s);
            s = (s + 1) & kWindowMask;
            r = (r + 1) & kWindowMask;
            if (--len > 0)
                InsertNode(*work, r);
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
