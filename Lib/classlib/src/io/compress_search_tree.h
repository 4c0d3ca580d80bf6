// The encoder's work area: the window and the binary search trees of its
// strings (one tree per first byte, a node per window position, 16-bit
// links so that links, parent links and window together stay in the
// first-level cache), with the keys strings are compared by and the changes
// of tree shape: a node taking another's place, and a node's removal.
// The output of the encoder depends on the exact shape of the trees, so
// these are the shapes a byte-by-byte comparison of the window gives.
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
inline constexpr int kHintBits = 13;  // size of the table of recent strings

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
    // When the last insertion met a string equal to its own at p, the
    // string at p + 1 equals the next one but perhaps for its last byte:
    // the next position and p + 1.
    int followingPosition;
    int followingCandidate;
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
    work.followingPosition = work.followingCandidate = kNil;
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
