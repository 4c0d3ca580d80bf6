// The encoder's work area and its match search: the window strings kept in
// binary search trees, one per first byte, where inserting a string finds
// the longest earlier match on the way down.
//
// The output depends on the exact shape of the trees (the match kept is the
// first of the greatest length on the search path), so the trees are kept
// as a byte-by-byte comparison of the window builds them; only the work of
// finding each step is cut:
// - the links are 16-bit and the strings are read from the window itself,
//   as words whose order is the order of the bytes, so that the links, the
//   parent links and the window together stay in the first-level cache;
// - a step compares the key with a node's string a word at a time;
// - a table keyed by a hash of all 18 bytes remembers the last position
//   inserted with that hash. When it names a string in a tree equal to the
//   new one, that string is the only one the walk could end on (equal
//   strings never share a tree, the newer replaces the older), so the walk
//   is skipped. A stale or colliding entry only costs the walk.
//
// Everything is inline: the encoder calls it for every input byte.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "io/compress_format.h"

namespace ze_compress {

inline constexpr int kNil = kWindowSize;  // empty link
inline constexpr int kRootBase = kWindowSize + 1;
inline constexpr int kOverlap = kMaxMatch - 1;
inline constexpr int kLeft = 0;
inline constexpr int kRight = 1;
inline constexpr int kHintBits = 13;

using Link = std::uint16_t;  // a window position, kNil, or a root

struct TreeNode {
    Link children[2];  // kLeft, kRight
};

}  // namespace ze_compress

struct _Ze_Compress_Buf {
    // The window, with its first bytes repeated behind it so that a string
    // starting near the end can be read without wrapping.
    unsigned char window[ze_compress::kWindowSize + ze_compress::kOverlap];
    int matchPosition;
    int matchLength;
    // The last 256 nodes are the roots, one per first byte, and use only
    // their right child.
    ze_compress::TreeNode nodes[ze_compress::kWindowSize + 257];
    ze_compress::Link parent[ze_compress::kWindowSize + 1];
    // Per hash of 18 bytes, the last window position inserted with it.
    ze_compress::Link lastWithHash[1 << ze_compress::kHintBits];
};

namespace ze_compress {

// Eight bytes as a word whose order is the order of the bytes, the first
// byte most significant.
inline std::uint64_t OrderedWord(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::little)
        v = __builtin_bswap64(v);
    return v;
}

// The 18 bytes of a window string: byte 0, bytes 1..8, bytes 9..16, byte 17.
struct StringKey {
    unsigned char first;
    std::uint64_t head;
    std::uint64_t tail;
    unsigned char last;

    StringKey(const unsigned char* window, int position)
        : first(window[position]),
          head(OrderedWord(window + position + 1)),
          tail(OrderedWord(window + position + 1 + 8)),
          last(window[position + kMaxMatch - 1]) {
        static_assert(kMaxMatch == 1 + 8 + 8 + 1);
    }

    unsigned Hash() const {
        const std::uint64_t mixed =
            (head * 0x9E3779B97F4A7C15ull) ^ ((tail ^ (first << 8 | last)) * 0xC2B2AE3D27D4EB4Full);
        return static_cast<unsigned>(mixed >> (64 - kHintBits));
    }
};

// Every root empty and every position outside the trees; the window spaces.
inline void ResetWorkArea(_Ze_Compress_Buf& work) {
    std::memset(work.window, kWindowFill, sizeof work.window);
    work.matchPosition = 0;
    work.matchLength = 0;
    for (int i = kRootBase; i < kRootBase + 256; ++i)
        work.nodes[i].children[kRight] = kNil;
    for (int i = 0; i <= kWindowSize; ++i)
        work.parent[i] = kNil;
    std::memset(work.lastWithHash, 0, sizeof work.lastWithHash);
}

// The child link of p's parent that points at p.
inline Link& LinkToNode(_Ze_Compress_Buf& work, int p) {
    Link* links = work.nodes[work.parent[p]].children;
    return links[kRight] == p ? links[kRight] : links[kLeft];
}

// r takes the place of node p, which leaves its tree.
inline void ReplaceNode(_Ze_Compress_Buf& work, int p, int r) {
    const Link* const links = work.nodes[p].children;
    const Link to = static_cast<Link>(r);
    work.parent[r] = work.parent[p];
    work.nodes[r].children[kLeft] = links[kLeft];
    work.nodes[r].children[kRight] = links[kRight];
    work.parent[links[kLeft]] = to;
    work.parent[links[kRight]] = to;
    LinkToNode(work, p) = to;
    work.parent[p] = kNil;
}

// How the key compares with the string at window position p: the bytes
// they share (kMaxMatch when equal) and the side of p the key belongs on.
struct Comparison {
    int length;
    int side;
};

inline Comparison CompareWithString(const _Ze_Compress_Buf& work, int p, const StringKey& key) {
    const std::uint64_t head = OrderedWord(work.window + p + 1);
    if (head != key.head)
        return {1 + std::countl_zero(head ^ key.head) / 8, key.head > head};
    const std::uint64_t tail = OrderedWord(work.window + p + 1 + 8);
    if (tail != key.tail)
        return {1 + 8 + std::countl_zero(tail ^ key.tail) / 8, key.tail > tail};
    const unsigned char last = work.window[p + kMaxMatch - 1];
    if (last != key.last)
        return {kMaxMatch - 1, key.last > last};
    return {kMaxMatch, kRight};
}

// Whether node p is in a tree and its string equals key.
inline bool InTreeAndEqual(const _Ze_Compress_Buf& work, int p, const StringKey& key) {
    return work.parent[p] != kNil && work.window[p] == key.first && CompareWithString(work, p, key).length == kMaxMatch;
}

// Inserts the string at window position r into its tree and records the
// longest match met on the way (the first of the greatest length); a full
// match replaces the node it matched.
inline void InsertString(_Ze_Compress_Buf& work, int r) {
    const StringKey key(work.window, r);
    Link& hinted = work.lastWithHash[key.Hash()];
    const int candidate = hinted;
    hinted = static_cast<Link>(r);
    if (InTreeAndEqual(work, candidate, key)) {
        work.matchLength = kMaxMatch;
        work.matchPosition = candidate;
        ReplaceNode(work, candidate, r);
        return;
    }

    work.nodes[r].children[kLeft] = work.nodes[r].children[kRight] = kNil;
    int p = kRootBase + key.first;
    int side = kRight;
    int matchLength = 0;
    int matchPosition = work.matchPosition;
    for (;;) {
        const int child = work.nodes[p].children[side];
        if (child == kNil) {
            work.nodes[p].children[side] = static_cast<Link>(r);
            work.parent[r] = static_cast<Link>(p);
            work.matchLength = matchLength;
            work.matchPosition = matchPosition;
            return;
        }
        p = child;
        const std::uint64_t head = OrderedWord(work.window + p + 1);
        const std::uint64_t tail = OrderedWord(work.window + p + 1 + 8);
        const std::uint64_t headDiff = head ^ key.head;
        const std::uint64_t tailDiff = tail ^ key.tail;
        int length;
        if ((headDiff | tailDiff) != 0) [[likely]] {
            // Selections, not branches: which way a string goes is data.
            const bool inHead = headDiff != 0;
            const int headSame = std::countl_zero(headDiff | 1) >> 3;
            const int tailSame = 8 + (std::countl_zero(tailDiff | 1) >> 3);
            length = 1 + (inHead ? headSame : tailSame);
            const bool headGreater = key.head > head;
            const bool tailGreater = key.tail > tail;
            side = inHead ? headGreater : tailGreater;
        } else {
            const unsigned char last = work.window[p + kMaxMatch - 1];
            if (last == key.last)
                break;  // a full match the table did not name
            length = kMaxMatch - 1;
            side = key.last > last;
        }
        const bool longer = length > matchLength;
        matchPosition = longer ? p : matchPosition;
        matchLength = longer ? length : matchLength;
    }
    work.matchLength = kMaxMatch;
    work.matchPosition = p;
    ReplaceNode(work, p, r);
}

// Removes the string at p from its tree, if it is in one; a node with two
// children is replaced by the rightmost node of its left subtree.
inline void DeleteString(_Ze_Compress_Buf& work, int p) {
    if (work.parent[p] == kNil)
        return;
    Link* const links = work.nodes[p].children;
    Link q;
    if (links[kRight] == kNil) {
        q = links[kLeft];
    } else if (links[kLeft] == kNil) {
        q = links[kRight];
    } else {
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

}  // namespace ze_compress
