// The line count and line split of cell texts.
#include "paint/cell_text.h"

// Counts and splits the lines of a cell's text. The count scans the characters itself and answers
// 1 for null text, while the split leaves the work to Parse.
int ZeGridCountTextLines(const Ze_WString& text) {
    const char16_t* chars = text;
    if (chars == nullptr)
        return 1;
    int lines = 1;
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i) {
        const char16_t c = chars[i];
        if (c != u'\r' && c != u'\n')
            continue;
        ++lines;
        // CR LF LF makes two breaks: the CR takes the first LF with it, and the second LF counts
        // again.
        const char16_t pair = c == u'\r' ? u'\n' : u'\r';
        if (i + 1 < length && chars[i + 1] == pair)
            ++i;
    }
    return lines;
}

Ze_WStrList ZeGridSplitTextLines(const Ze_WString& text) {
    Ze_WStrList lines;
    const char16_t* chars = text;
    if (chars != nullptr)
        (void)lines.Parse(chars, u"\r\n", 0, 1, 1, 1, 1, 0);
    return lines;
}
