// The container encoder as first written, each tree step comparing the
// window byte by byte, kept whole as the reference the encoder's output is
// checked against by its test and its fuzz target: for every input the
// encoder must write these bytes.
#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

#include "io/compress_format.h"

namespace ze_compress_reference {

using namespace ze_compress;
using Bytes = std::vector<unsigned char>;

// A greedy sliding-window encoder. The window positions hang in 256 binary trees, one for each
// first byte, linked by left_, right_ and parent_. Insert adds a position and, on its way down,
// leaves the longest match in matchLength_ and matchPosition_, which Encode reads next. Encode
// resets the window and the tree roots, so one object can encode several inputs in turn.
class ReferenceEncoder {
public:
    Bytes Encode(const Bytes& in) {
        // The four zeros keep room for the checksum, which can be computed only once the body is
        // complete.
        Bytes out{kMagicHigh, kMagicLow, 0, 0, 0, 0};
        std::fill(std::begin(window_), std::end(window_), kWindowFill);
        for (int i = kWindowSize + 1; i <= kWindowSize + 256; ++i)
            right_[i] = kNil;
        // A parent of kNil marks a position that is in no tree, and Delete relies on that mark.
        for (int i = 0; i < kWindowSize; ++i)
            parent_[i] = kNil;
        std::size_t next = 0;
        int s = 0, r = kFirstWrite, len = 0;
        while (len < kMaxMatch && next < in.size())
            window_[r + len++] = in[next++];
        // These positions hold just the fill byte, so input that begins with it can match at once.
        // Insert(r) has to come last, because the first step uses the match it leaves behind.
        for (int i = 1; i <= kMaxMatch; ++i)
            Insert(r - i);
        Insert(r);
        // One flag byte and eight items of at most two bytes make 17.
        unsigned char group[17] = {};
        int used = 1;
        unsigned char mask = 1;
        const auto step = [&] {
            mask = static_cast<unsigned char>(mask << 1);
            if (mask == 0) {
                out.insert(out.end(), group, group + used);
                group[0] = 0;
                used = 1;
                mask = 1;
            }
        };
        while (len > 0) {
            // Near the end of the input the window behind the lookahead holds old bytes, and a
            // match must not run into them.
            if (matchLength_ > len)
                matchLength_ = len;
            if (matchLength_ <= kLiteralLimit) {
                matchLength_ = 1;
                group[0] |= mask;
                group[used++] = window_[r];
            } else {
                // The low eight bits of the position come first; its upper four share the second
                // byte with the length. Position 0xABC gives 0xBC and then 0xA0 plus the length
                // code.
                group[used++] = static_cast<unsigned char>(matchPosition_);
                group[used++] =
                    static_cast<unsigned char>(((matchPosition_ >> 4) & 0xF0) | (matchLength_ - (kLiteralLimit + 1)));
            }
            step();
            // Each Insert below overwrites matchLength_, so the count is saved first.
            const int consumed = matchLength_;
            int i = 0;
            for (; i < consumed && next < in.size(); ++i) {
                // The old string at s must leave its tree before its bytes change, since later
                // comparisons would otherwise follow a wrong order.
                Delete(s);
                const unsigned char c = in[next++];
                window_[s] = c;
                // The first bytes are repeated behind the end of the window, so comparing
                // kMaxMatch bytes never has to wrap.
                if (s < kMaxMatch - 1)
                    window_[s + kWindowSize] = c;
                s = (s + 1) & kWindowMask;
                r = (r + 1) & kWindowMask;
                Insert(r);
            }
            // With no input left, the lookahead shrinks by one byte for each position, until len
            // reaches 0 and ends the main loop.
            for (; i < consumed; ++i) {
                Delete(s);
                s = (s + 1) & kWindowMask;
                r = (r + 1) & kWindowMask;
                if (--len > 0)
                    Insert(r);
            }
        }
        if (used > 1)
            out.insert(out.end(), group, group + used);
        const unsigned int crc = StreamCrc(out.data() + kHeaderSize, static_cast<long>(out.size()) - kHeaderSize);
        for (int b = 0; b < 4; ++b)
            out[2 + b] = static_cast<unsigned char>(crc >> (24 - 8 * b));
        return out;
    }

private:
    static constexpr int kNil = kWindowSize;

    void Insert(int r) {
        const unsigned char* key = &window_[r];
        int p = kWindowSize + 1 + key[0];
        // A root has just a right link, so the first step must go right.
        int cmp = 1;
        right_[r] = left_[r] = kNil;
        matchLength_ = 0;
        for (;;) {
            int* child = cmp >= 0 ? &right_[p] : &left_[p];
            if (*child == kNil) {
                *child = r;
                parent_[r] = p;
                return;
            }
            p = *child;
            int i = 1;
            for (; i < kMaxMatch; ++i) {
                cmp = key[i] - window_[p + i];
                if (cmp != 0)
                    break;
            }
            // Of several matches of equal length the first one met stays, which decides the
            // position written.
            if (i > matchLength_) {
                matchPosition_ = p;
                matchLength_ = i;
                if (i >= kMaxMatch)
                    break;
            }
        }
        // A full match takes over the place of p, since the newer position stays in the window
        // longer. Links to missing children write into the spare entry parent_[kNil].
        parent_[r] = parent_[p];
        left_[r] = left_[p];
        right_[r] = right_[p];
        parent_[left_[p]] = r;
        parent_[right_[p]] = r;
        (right_[parent_[p]] == p ? right_[parent_[p]] : left_[parent_[p]]) = r;
        parent_[p] = kNil;
    }

    void Delete(int p) {
        if (parent_[p] == kNil)
            return;
        int q;
        if (right_[p] == kNil) {
            q = left_[p];
        } else if (left_[p] == kNil) {
            q = right_[p];
        } else {
            // With two children, the largest node of the left subtree moves up, which keeps the
            // order of the tree.
            q = left_[p];
            if (right_[q] != kNil) {
                do {
                    q = right_[q];
                } while (right_[q] != kNil);
                right_[parent_[q]] = left_[q];
                parent_[left_[q]] = parent_[q];
                left_[q] = left_[p];
                parent_[left_[p]] = q;
            }
            right_[q] = right_[p];
            parent_[right_[p]] = q;
        }
        parent_[q] = parent_[p];
        (right_[parent_[p]] == p ? right_[parent_[p]] : left_[parent_[p]]) = q;
        parent_[p] = kNil;
    }

    unsigned char window_[kWindowSize + kMaxMatch - 1] = {};
    int matchPosition_ = 0;
    int matchLength_ = 0;
    int left_[kWindowSize + 1] = {};
    int right_[kWindowSize + 257] = {};
    int parent_[kWindowSize + 1] = {};
};

}  // namespace ze_compress_reference
