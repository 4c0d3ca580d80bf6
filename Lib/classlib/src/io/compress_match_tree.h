// The encoder's match search: inserting a string into its tree finds the
// longest earlier match on the way down, and the match kept is the first
// of the greatest length on the search path, so the walks are the ones a
// byte-by-byte comparison of the window makes; only the work of each is
// cut:
// - a step compares the key with a node's string a word at a time, and
//   keeps the best match by selection rather than by branching; it reads
//   the node's two child links together with its string, so that the
//   chain of dependent reads is one read per step, not two;
// - two strings of different trees that follow each other are inserted
//   side by side (InsertTwoStrings), so that their walks, each a chain of
//   dependent reads, overlap;
// - a table keyed by a hash of all 18 bytes remembers the last position
//   inserted with that hash. When it names a string in a tree equal to the
//   new one, that string is the only one the walk could end on (equal
//   strings never share a tree, the newer replaces the older), so the walk
//   is skipped. A stale or colliding entry only costs the walk. Inside a
//   repeat the table is not needed: when the string at r equals the one at
//   p, the string at r + 1 equals the one at p + 1 if their last bytes do.
// Everything is inline: the encoder calls it for every input byte.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "io/compress_search_tree.h"

namespace ze_compress {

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

// The insertion of one string: its key, where its walk stands (the node
// compared next; once the walk ends, the node it ended at and the side of
// the key there) and the first match of the greatest length met so far.
struct Insertion {
    StringKey key;
    int position;
    int node;
    int side;
    int matchLength;
    int matchPosition;
    bool walking;     // the walk has steps left
    bool equalFound;  // node holds the key's string
};

// The string at r equals the one at p, which leaves its tree for r: the
// string after p is the candidate for the string after r.
inline void ReplaceEqual(_Ze_Compress_Buf& work, Insertion& in, int p) {
    in.matchLength = kMaxMatch;
    in.matchPosition = p;
    ReplaceNode(work, p, in.position);
    work.followingPosition = (in.position + 1) & kWindowMask;
    work.followingCandidate = (p + 1) & kWindowMask;
}

// Whether the string at p, which follows a string equal to the one before
// the key's, is in its tree and equal to the key: all its bytes but the
// last are known to be the key's.
inline bool FollowsEqual(const _Ze_Compress_Buf& work, int p, const StringKey& key) {
    return work.parent[p] != kNil && work.window[p + kMaxMatch - 1] == key.last;
}

// Starts inserting the string at r: when the string after the last equal
// one met, or the one the table names, is in the tree and equal to it, r
// takes its place at once (false: nothing to walk); otherwise the walk is
// set at the root of the string's tree (true).
inline bool BeginInsertion(_Ze_Compress_Buf& work, Insertion& in) {
    Link& hinted = work.lastWithHash[in.key.Hash()];
    const int candidate = hinted;
    hinted = static_cast<Link>(in.position);
    const int following = work.followingCandidate;
    const bool follows = work.followingPosition == in.position;
    work.followingPosition = kNil;
    if (follows && FollowsEqual(work, following, in.key)) {
        ReplaceEqual(work, in, following);
        return false;
    }
    if (InTreeAndEqual(work, candidate, in.key)) {
        ReplaceEqual(work, in, candidate);
        return false;
    }
    work.nodes[in.position].children[kLeft] = work.nodes[in.position].children[kRight] = kNil;
    const int root = kRootBase + in.key.first;
    const int top = work.nodes[root].children[kRight];
    in.walking = top != kNil;
    in.node = in.walking ? top : root;
    in.side = kRight;
    in.matchLength = 0;
    in.equalFound = false;
    return true;
}

// Both child links of node p, read as one word: the read depends on p
// alone, so it runs beside the read of p's string, and only the choice of
// the half waits for the comparison that picks the side. (Read apart, the
// two links are merged by the compiler into one read after the comparison.)
inline Link ChildOnSide(const _Ze_Compress_Buf& work, int p, bool right) {
    std::uint32_t both;
    static_assert(sizeof(TreeNode) == sizeof both);
    std::memcpy(&both, work.nodes[p].children, sizeof both);
    constexpr int rightShift = std::endian::native == std::endian::little ? 16 : 0;
    return static_cast<Link>(both >> (right ? rightShift : 16 - rightShift));
}

// One step of the walk: the key compared with the string of the node
// reached, then on to the child on the key's side; the walk ends at an
// empty link or at a string equal to the key.
inline void WalkStep(const _Ze_Compress_Buf& work, Insertion& in) {
    const StringKey& key = in.key;
    const int p = in.node;
    const std::uint64_t head = OrderedWord(work.window + p + 1);
    const std::uint64_t tail = OrderedWord(work.window + p + 1 + 8);
    const std::uint64_t headDiff = head ^ key.head;
    const std::uint64_t tailDiff = tail ^ key.tail;
    int length;
    bool right;
    if ((headDiff | tailDiff) != 0) [[likely]] {
        // The side and the length are selected rather than branched on:
        // both are data that a branch predictor guesses badly.
        const bool inHead = headDiff != 0;
        const int headSame = std::countl_zero(headDiff | 1) >> 3;
        const int tailSame = 8 + (std::countl_zero(tailDiff | 1) >> 3);
        length = 1 + (inHead ? headSame : tailSame);
        const bool headGreater = key.head > head;
        const bool tailGreater = key.tail > tail;
        right = inHead ? headGreater : tailGreater;
    } else {
        const unsigned char last = work.window[p + kMaxMatch - 1];
        if (last == key.last) {
            in.equalFound = true;  // a full match the table did not name
            in.walking = false;
            return;
        }
        length = kMaxMatch - 1;
        right = key.last > last;
    }
    const bool longer = length > in.matchLength;
    in.matchPosition = longer ? p : in.matchPosition;
    in.matchLength = longer ? length : in.matchLength;
    const int next = ChildOnSide(work, p, right);
    in.side = right;
    in.walking = next != kNil;
    in.node = in.walking ? next : p;
}

// Ends a walk: r hangs from the empty link reached, or takes the place of
// the equal string found.
inline void EndInsertion(_Ze_Compress_Buf& work, Insertion& in) {
    if (in.equalFound) {
        ReplaceEqual(work, in, in.node);
        return;
    }
    work.nodes[in.node].children[in.side] = static_cast<Link>(in.position);
    work.parent[in.position] = static_cast<Link>(in.node);
}

// Inserts the string at window position r into its tree and records the
// longest match met on the way (the first of the greatest length); a full
// match replaces the node it matched.
inline void InsertString(_Ze_Compress_Buf& work, int r) {
    Insertion in{StringKey(work.window, r), r, 0, 0, 0, work.matchPosition, false, false};
    if (BeginInsertion(work, in)) {
        while (in.walking)
            WalkStep(work, in);
        EndInsertion(work, in);
    }
    work.matchLength = in.matchLength;
    work.matchPosition = in.matchPosition;
}

// A match recorded by an insertion: its length and window position.
struct Match {
    int length;
    int position;
};

// Inserts the strings at r and then r + 1, which start with different bytes
// and so belong to different trees: neither walk reads or changes what the
// other does, so the two walks go step by step side by side and the
// processor works on both at once. The trees and the match recorded in the
// work area (that of r + 1) come out as two InsertString calls leave them;
// the matches of both are handed back.
inline void InsertTwoStrings(_Ze_Compress_Buf& work, int r, Match& atFirst, Match& atSecond) {
    const int next = (r + 1) & kWindowMask;
    Insertion first{StringKey(work.window, r), r, 0, 0, 0, work.matchPosition, false, false};
    Insertion second{StringKey(work.window, next), next, 0, 0, 0, 0, false, false};
    const bool firstWalks = BeginInsertion(work, first);
    const bool secondWalks = BeginInsertion(work, second);
    if (firstWalks && secondWalks) {
        while (first.walking && second.walking) {
            WalkStep(work, first);
            WalkStep(work, second);
        }
    }
    if (firstWalks) {
        while (first.walking)
            WalkStep(work, first);
        EndInsertion(work, first);
    }
    if (secondWalks) {
        while (second.walking)
            WalkStep(work, second);
        EndInsertion(work, second);
    }
    if (second.matchLength == 0)
        second.matchPosition = first.matchPosition;  // an empty tree keeps the position before
    atFirst = {first.matchLength, first.matchPosition};
    atSecond = {second.matchLength, second.matchPosition};
    work.matchLength = second.matchLength;
    work.matchPosition = second.matchPosition;
}

}  // namespace ze_compress
