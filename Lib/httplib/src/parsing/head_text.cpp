// Head splitting shared by the response and request parsers.
#include "parsing/head_text.h"

namespace ze_http {

namespace {

// The end of the line starting at start (the index of its LF), or -1.
long FindLineFeed(const char* text, long length, long start) {
    for (long i = start; i < length; ++i) {
        if (text[i] == '\n')
            return i;
    }
    return -1;
}

Ze_WString Wide(const char* text, long from, long to) {
    // The character at to is left out, so to - from is the length.
    return Ze_WString(text + from, static_cast<int>(to - from), 0);
}

}  // namespace

HeadParts SplitHead(const char* text, long length) {
    HeadParts parts;
    if (text == nullptr || length <= 0)
        return parts;
    const long firstEnd = FindLineFeed(text, length, 0);
    // Without a first LF the result stays empty with length 0.
    if (firstEnd < 0)
        return parts;
    // The check for firstEnd > 0 keeps a text that starts with LF from being read at index -1.
    long lineEnd = firstEnd > 0 && text[firstEnd - 1] == '\r' ? firstEnd - 1 : firstEnd;
    parts.firstLine = Wide(text, 0, lineEnd);
    parts.length = firstEnd + 1;
    for (long start = firstEnd + 1; start < length;) {
        const long end = FindLineFeed(text, length, start);
        // The block is still open here: complete stays false and length stays just past the first
        // line.
        if (end < 0)
            break;
        // For "S\r\nA:1\r\n\r\n" the line at 8 has its LF at 9 and is empty, so the block covers 3
        // to 9 and length is 10.
        const bool empty = end == start || (end == start + 1 && text[start] == '\r');
        if (empty) {
            parts.complete = true;
            parts.block = Wide(text, firstEnd + 1, end + 1);
            parts.length = end + 1;
            break;
        }
        start = end + 1;
    }
    return parts;
}

void ForEachHeaderLine(const Ze_WString& block, const std::function<void(const Ze_WString&, const Ze_WString&)>& take) {
    const int n = block.GetLength();
    int start = 0;
    for (int i = 0; i <= n; ++i) {
        if (i < n && block[i] != u'\r' && block[i] != u'\n')
            continue;
        // CR and LF each end a line, so the LF of a CR LF pair finds i == start and yields
        // nothing.
        if (i > start) {
            const Ze_WString line = block.Mid(start, i - start);
            const int colon = line.Find(u':');
            // The first colon divides: "A: b:c" gives "A" and "b:c". Lines without a name before
            // the colon are passed over.
            if (colon > 0) {
                const int valueStart = line[colon + 1] == u' ' ? colon + 2 : colon + 1;
                take(line.Left(colon), line.Mid(valueStart));
            }
        }
        start = i + 1;
    }
}

}  // namespace ze_http
