// Finding the XML declaration and its encoding name in raw bytes.
#include <cstring>

#include "ze_xmldom.h"

namespace {

// First "<" at an offset below searchLimit that is followed by tag, the
// whole match lying within dataLen bytes; -1 when none.
int FindTagWithin(const char* tag, const char* data, int searchLimit, int dataLen) {
    const int n = static_cast<int>(std::strlen(tag));
    // The second test keeps the compare inside the data, while searchLimit only bounds where the
    // "<" may stand. With a four-character tag and 5 bytes of data, only offset 0 is tried.
    for (int i = 0; i < searchLimit && i + 1 + n <= dataLen; ++i) {
        if (data[i] == '<' && std::memcmp(data + i + 1, tag, static_cast<std::size_t>(n)) == 0)
            return i;
    }
    return -1;
}

bool IsSkipped(char c) {
    return c == '=' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

int Ze_SAXIterator::FindTag_A(const char* tag, const char* data, int len) {
    if (tag == nullptr || data == nullptr || len < 1)
        return -2;
    return FindTagWithin(tag, data, len, len);
}

int Ze_SAXIterator::GetCharSet_A(const char* data, int len, Ze_AString& charset) {
    if (data == nullptr || len < 1)
        return 0;
    int pos = 0;
    for (;;) {
        const int found = FindTag_A("?xml", data + pos, len - pos);
        if (found < 0)
            return 0;
        const int start = pos + found + 5;  // behind "<?xml"
        int close = start;
        while (close + 1 < len && !(data[close] == '?' && data[close + 1] == '>'))
            ++close;
        // An unterminated declaration ends the search, and so does "<?xml?>", where close never
        // left start. Past this test textLen cannot be negative.
        if (close + 1 >= len || close == start)
            return 0;
        // The declaration text leaves out the character in front of "?>".
        const int end = close - 1;
        const char* text = data + start;
        const int textLen = end - start;
        const char* word = nullptr;
        for (int i = 0; i + 8 <= textLen; ++i) {
            if (std::memcmp(text + i, "encoding", 8) == 0) {
                word = text + i + 8;
                break;
            }
        }
        if (word != nullptr) {
            charset.Empty();
            // For <?xml encoding="utf-8"?> close is 22 and end is 21, so the closing quote is
            // already cut off and the loop stops at end with "utf-8". With a blank before "?>" the
            // second quote stops it instead.
            int quotes = 0;
            for (const char* p = word; p < data + end; ++p) {
                if (IsSkipped(*p))
                    continue;
                if (*p == '"' || *p == '\'') {
                    if (++quotes == 2)
                        break;
                    continue;
                }
                charset += *p;
            }
            return 1;
        }
        // This declaration names no encoding, so charset stays untouched and the search goes on
        // behind it. As end is at least start, pos grows on every round.
        pos = end;
        if (pos >= len)
            return 1;
    }
}

int Ze_XmlDOM::IsXML_A(const char* data, int len) {
    if (data == nullptr || len < 1)
        return 0;
    // The "<" must be among the first 10 bytes, but the rest of the match may reach beyond them.
    return FindTagWithin("?xml", data, len < 10 ? len : 10, len) >= 0 ? 1 : 0;
}
