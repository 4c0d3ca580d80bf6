// Building a container: LZSS over a 4096-byte window, with the match of
// each position found by the search trees of compress_match_tree.h, whose
// functions are inline so that the per-byte loop below makes no calls.
// The loop takes two positions at a time where their strings go to
// different trees, so that their searches overlap; the trees, matches and
// bytes written are those of one position at a time. The private members
// named in ze_compress.h hand over to the same functions.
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

// Whether two steps of the loop below, each deleting the string at s,
// writing the byte there and inserting the string at the next position r
// (s and r one further each time), may run as both deletions and writes
// first and then both insertions side by side: the strings at r and r + 1
// start with different bytes, so they go to different trees, and the second
// deletion (of the string at nextS, whose byte is still the old one) is of
// no string or of one outside r's tree. The second write, at r + 18, is
// beyond the string at r and inside no string of a tree.
bool SeparateTrees(const _Ze_Compress_Buf& work, int nextS, int r) {
    const unsigned char first = work.window[r];
    return first != work.window[(r + 1) & kWindowMask] && (work.parent[nextS] == kNil || work.window[nextS] != first);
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

    // The loop steps through window positions: each step deletes the string
    // at s, writes the next input byte there and inserts the string at the
    // next position, whose match it records. An item (literal or reference)
    // sent at r takes the steps up to the position the next item is sent
    // at. Two steps whose strings go to different trees are taken together
    // (InsertTwoStrings), even when the second belongs to the next item;
    // ahead counts such a step already taken, and the matches of the last
    // two positions inserted are kept for the item to come.
    Match last{work->matchLength, work->matchPosition};
    Match beforeLast = last;
    int ahead = 0;
    GroupWriter groups(container);
    while (len > 0) {
        Match match = ahead == 0 ? last : beforeLast;
        if (match.length > len)
            match.length = len;
        if (match.length <= kLiteralLimit) {
            match.length = 1;
            groups.Literal(work->window[r]);
        } else {
            groups.Reference(match.position, match.length);
        }
        int q = (r + ahead) & kWindowMask;  // the last position inserted
        int steps = match.length - ahead;
        while (steps > 0) {
            const int nextS = (s + 1) & kWindowMask;
            if (inputEnd - input >= 2 && SeparateTrees(*work, nextS, (q + 1) & kWindowMask)) {
                DeleteString(*work, s);
                WriteWindow(*work, s, *input++);
                DeleteString(*work, nextS);
                WriteWindow(*work, nextS, *input++);
                s = (nextS + 1) & kWindowMask;
                InsertTwoStrings(*work, (q + 1) & kWindowMask, beforeLast, last);
                q = (q + 2) & kWindowMask;
                steps -= 2;
                continue;
            }
            DeleteString(*work, s);
            s = nextS;
            q = (q + 1) & kWindowMask;
            --steps;
            if (input != inputEnd) {
                WriteWindow(*work, (s - 1) & kWindowMask, *input++);
            } else if (--len == 0) {
                break;  // the input is used up and so is the lookahead
            }
            InsertString(*work, q);
            beforeLast = last;
            last = {work->matchLength, work->matchPosition};
        }
        ahead = -steps;  // 1 when two steps taken together ran past the item
        r = (r + match.length) & kWindowMask;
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
