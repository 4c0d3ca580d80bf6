// Building a container: LZSS over a 4096-byte window whose strings are kept
// in binary search trees (one tree per first byte), so that each input byte
// costs one tree walk to find the longest earlier match.
//
// Each node keeps the eight bytes behind its first byte as one word that
// orders as those bytes do, beside its two child links, so that a step of
// the walk reads one node and decides its side from one comparison; the
// words follow every write to the window. The nodes the walk visits and the
// match it keeps are the ones a byte-by-byte comparison of the window gives,
// so the output is the same byte for byte.
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "io/compress_format.h"
#include "ze_compress.h"

using namespace ze_compress;

namespace {

constexpr int kNil = kWindowSize;  // empty link
constexpr int kOverlap = kMaxMatch - 1;
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kHeadBytes = 8;  // bytes 1..8 of a node's string

// Eight bytes as a word whose order is the order of the bytes, the first
// byte most significant.
std::uint64_t OrderedWord(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::little)
        v = __builtin_bswap64(v);
    return v;
}

struct TreeNode {
    std::uint64_t head;  // OrderedWord of the bytes behind the node's first byte
    int children[2];     // kLeft, kRight
};

}  // namespace

struct _Ze_Compress_Buf {
    // The window, with its first bytes repeated behind it so that a string
    // starting near the end can be compared without wrapping.
    unsigned char window[kWindowSize + kOverlap];
    int matchPosition;
    int matchLength;
    // The last 256 nodes are the roots, one per first byte, and use only
    // their right child.
    TreeNode nodes[kWindowSize + 257];
    int parent[kWindowSize + 1];
};

namespace {

void RefreshHead(_Ze_Compress_Buf& work, int p) {
    work.nodes[p].head = OrderedWord(&work.window[p + 1]);
}

// Writes the window byte at pos (and its copy behind the end) and renews
// the words of the nodes whose head bytes it is among.
void WriteWindow(_Ze_Compress_Buf& work, int pos, unsigned char c) {
    work.window[pos] = c;
    if (pos < kOverlap)
        work.window[pos + kWindowSize] = c;
    for (int k = 1; k <= kHeadBytes; ++k)
        RefreshHead(work, (pos - k) & kWindowMask);
}

// Where key and other first differ behind equal heads: the index i in
// [kHeadBytes + 1, kMaxMatch), or kMaxMatch when all agree; side is the side
// key lies on (kLeft when all agree).
int FirstDifferenceBehindHead(const unsigned char* key, const unsigned char* other, int& side) {
    static_assert(kMaxMatch == 2 * kHeadBytes + 2, "bytes 9..16 make one word, byte 17 is the last");
    const std::uint64_t a = OrderedWord(key + kHeadBytes + 1);
    const std::uint64_t b = OrderedWord(other + kHeadBytes + 1);
    if (a != b) {
        side = a > b ? kRight : kLeft;
        return kHeadBytes + 1 + std::countl_zero(a ^ b) / 8;
    }
    const int last = kMaxMatch - 1;
    side = key[last] > other[last] ? kRight : kLeft;
    return key[last] != other[last] ? last : kMaxMatch;
}

// The child link of p's parent that points at p.
int& LinkToNode(_Ze_Compress_Buf& work, int p) {
    int* links = work.nodes[work.parent[p]].children;
    return links[kRight] == p ? links[kRight] : links[kLeft];
}

}  // namespace

void Ze_Compress::InitTree(_Ze_Compress_Buf& work) {
    for (int i = kWindowSize + 1; i <= kWindowSize + 256; ++i)
        work.nodes[i].children[kRight] = kNil;
    for (int i = 0; i < kWindowSize; ++i)
        work.parent[i] = kNil;
}

// The match found so far is kept in locals and stored once at the end.
void Ze_Compress::InsertNode(_Ze_Compress_Buf& work, int r) {
    const unsigned char* key = &work.window[r];
    const std::uint64_t keyHead = OrderedWord(key + 1);
    int p = kWindowSize + 1 + key[0];
    int side = kRight;
    int matchLength = 0;
    int matchPosition = work.matchPosition;
    work.nodes[r].children[kLeft] = work.nodes[r].children[kRight] = kNil;
    for (;;) {
        const int child = work.nodes[p].children[side];
        if (child == kNil) {
            work.nodes[p].children[side] = r;
            work.parent[r] = p;
            work.matchLength = matchLength;
            work.matchPosition = matchPosition;
            return;
        }
        p = child;
        const std::uint64_t head = work.nodes[p].head;
        int i;
        if (head != keyHead) {
            i = 1 + std::countl_zero(head ^ keyHead) / 8;
            side = keyHead > head ? kRight : kLeft;
        } else {
            i = FirstDifferenceBehindHead(key, &work.window[p], side);
        }
        if (i > matchLength) {
            matchPosition = p;
            matchLength = i;
            if (i >= kMaxMatch)
                break;
        }
    }
    work.matchLength = matchLength;
    work.matchPosition = matchPosition;
    // A full match: r takes the place of the old node p, which leaves the tree.
    int* const links = work.nodes[p].children;
    work.parent[r] = work.parent[p];
    work.nodes[r].children[kLeft] = links[kLeft];
    work.nodes[r].children[kRight] = links[kRight];
    work.parent[links[kLeft]] = r;
    work.parent[links[kRight]] = r;
    LinkToNode(work, p) = r;
    work.parent[p] = kNil;
}

void Ze_Compress::DeleteNode(_Ze_Compress_Buf& work, int p) {
    if (work.parent[p] == kNil)
        return;  // not in a tree
    int* const links = work.nodes[p].children;
    int q;
    if (links[kRight] == kNil) {
        q = links[kLeft];
    } else if (links[kLeft] == kNil) {
        q = links[kRight];
    } else {
        // Two children: the rightmost node of the left subtree replaces p.
        q = links[kLeft];
        if (work.nodes[q].children[kRight] != kNil) {
            do {
                q = work.nodes[q].children[kRight];
            } while (work.nodes[q].children[kRight] != kNil);
            work.nodes[work.parent[q]].children[kRight] = work.nodes[q].children[kLeft];
            work.parent[work.nodes[q].children[kLeft]] = work.parent[q];
            work.nodes[q].children[kLeft] = links[kLeft];
            work.parent[links[kLeft]] = q;
        }
        work.nodes[q].children[kRight] = links[kRight];
        work.parent[links[kRight]] = q;
    }
    work.parent[q] = work.parent[p];
    LinkToNode(work, p) = q;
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
    for (int p = 0; p < kWindowSize; ++p)
        RefreshHead(*work, p);

    int s = 0;
    int r = kFirstWrite;
    int len = 0;
    while (len < kMaxMatch && input != inputEnd)
        WriteWindow(*work, r + len++, *input++);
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
            WriteWindow(*work, s, *input++);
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
