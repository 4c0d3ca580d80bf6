// The XML tokenizer: one pass over UTF-16 text, reporting tags, texts,
// comments and CDATA sections to a handler by pointers into the text. Bytes
// are either converted whole first, or decoded a window at a time
// (ParseInPieces), which keeps the tokenizer's memory bounded.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <string>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "xml/xml_text_window.h"
#include "ze_codepage.h"
#include "ze_text.h"
#include "ze_xmldom.h"

namespace {

constexpr int kComment = ZE_DOM_COMMENT;
constexpr int kCData = ZE_DOM_CDATA;
constexpr int kDeclaration = ZE_DOM_DECLARATION;
constexpr int kDocType = 32;    // kind of "<!DOCTYPE" while its end is sought
constexpr int kOtherBang = 33;  // any other "<!" construct: skipped
constexpr int kElement = ZE_DOM_ELEMENT;

constexpr bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
constexpr bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
constexpr bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
// Name characters: ASCII letters and digits, "_", ":" and every unit whose
// low byte is 0x80 or more. The ASCII ones are read from a table, since
// tag names are scanned a character at a time.
struct AsciiNameChars {
    bool is[0x80] = {};
    constexpr AsciiNameChars() {
        for (char16_t c = 0; c < 0x80; ++c)
            is[c] = IsAsciiLetter(c) || IsDigit(c) || c == u'_' || c == u':';
    }
};
constexpr AsciiNameChars kAsciiNameChars;

bool IsNameChar(char16_t c) {
    return c < 0x80 ? kAsciiNameChars.is[c] : (c & 0x80) != 0;
}

char16_t FoldAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

// The n characters at a and b are equal, ignoring ASCII case when nocase is
// set. The marks and tag names compared hold no 0, so a 0 in the text is a
// difference here just as in ze_strnicmpW.
bool SameChars(const char16_t* a, const char16_t* b, int n, bool nocase) {
    for (int i = 0; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        if (!nocase || FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}

// True when the len characters at text begin with the ASCII word, compared
// ignoring case when nocase is set.
template <std::size_t N>
bool StartsWith(const char16_t* text, int len, const char16_t (&word)[N], bool nocase) {
    constexpr int n = static_cast<int>(N) - 1;
    return len >= n && SameChars(text, word, n, nocase);
}

// Offset of the first occurrence of the ASCII mark within the len characters
// at text, or -1.
template <std::size_t N>
int FindMark(const char16_t* text, int len, const char16_t (&mark)[N]) {
    constexpr int n = static_cast<int>(N) - 1;
    for (int i = 0; i + n <= len; ++i) {
        if (text[i] == mark[0] && SameChars(text + i, mark, n, false))
            return i;
    }
    return -1;
}

// A quote that opens an attribute value: the last non-blank character
// before it is "=".
bool OpensValue(const char16_t* text, int at) {
    while (at > 0 && IsBlank(text[at - 1]))
        --at;
    return at > 0 && text[at - 1] == u'=';
}

struct Span {
    const char16_t* p;
    int n;
    long long at = 0;  // an open element's: the offset of its "<" in the whole text
};

// The first index from i on (below len) whose unit is "<" or 0, else len:
// where plain text stops. Eight units are compared at a time where SSE2 is
// there, since text between tags is most of what is scanned.
int ScanToMarkup(const char16_t* text, int i, int len) {
#if defined(__SSE2__)
    const __m128i open = _mm_set1_epi16(static_cast<short>(u'<'));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= len; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(units, open), _mm_cmpeq_epi16(units, zero)));
        if (hits != 0)
            return i + __builtin_ctz(static_cast<unsigned>(hits)) / 2;
    }
#endif
    while (i < len && text[i] != u'<' && text[i] != 0)
        ++i;
    return i;
}

// The length of the tag name at text (Ze_SAXIterator::GetTagName), here
// where the tokenizer can have it inline.
int TagNameLength(const char16_t* text, int len) {
    if (text == nullptr || len < 1)
        return 0;
    const char16_t first = text[0];
    int i = 0;
    if (first < 0x80 && kAsciiNameChars.is[first] && !IsDigit(first)) {
        // an element's name: the common case
        while (++i < len && IsNameChar(text[i])) {
        }
        return i < len ? i : 0;
    }
    if (IsDigit(first))
        return 0;
    if (first == u'!') {
        if (StartsWith(text, len, u"!--", false))
            return 3;
        if (StartsWith(text, len, u"![CDATA[", true))
            return 8;
    }
    i = first == u'?' || first == u'!' ? 1 : 0;
    while (i < len && IsNameChar(text[i]))
        ++i;
    return i < len ? i : 0;  // a name that runs to the end has no end
}

// The end of the construct of the given kind whose body is the len
// characters at text (Ze_SAXIterator::FindBeginTagPos).
int FindConstructEnd(const char16_t* text, int len, int& kind, int& endOffset);

std::u16string NumberText(int number) {
    std::u16string text;
    for (const char digit : std::to_string(number))
        text += static_cast<char16_t>(digit);
    return text;
}

// Characters behind a "<" that classifying the construct may look at.
constexpr int kLookahead = 16;

class Walker {
public:
    Walker(Ze_SAXCtxHandler& handler, ze_xml::TextWindow& window)
        : m_h(handler), m_window(window), m_text(window.Text()), m_len(window.Length()) {
        // Room for a name per depth, made only as deep as the text goes;
        // never moved, since open names point into these strings.
        if (m_window.Moves())
            m_names.reserve(Ze_SAXIterator::kMaxDepth);
    }

    int Run() {
        int i = 0;
        for (;;) {
            if (i >= m_len) {
                if (!Extend(i))
                    break;
                continue;
            }
            if (m_text[i] == 0)
                break;
            if (m_text[i] != u'<') {
                i = ScanToMarkup(m_text, i + 1, m_len);
                continue;
            }
            // A construct is read only with all of it in the window: short of
            // its end it fails or reads as text, and is tried again with more.
            const bool partial = !m_window.Complete();
            if (partial && i + kLookahead >= m_len) {
                Extend(i);
                continue;
            }
            const bool endTag = i + 1 < m_len && m_text[i + 1] == u'/';
            const int next = endTag ? EndTag(i) : Construct(i);
            if (partial && (next == kFailed || (next == kPlainText && NameReachesEnd(i + (endTag ? 2 : 1))))) {
                Extend(i);
                continue;
            }
            if (next == kFailed)
                return Fail(m_dropped + i);
            i = (next == kPlainText ? i : next) + 1;
        }
        if (!m_open.empty()) {
            const Span open = m_open.back();
            m_failure =
                u"the element <" + std::u16string(open.p, static_cast<std::size_t>(open.n)) + u"> is never closed";
            return Fail(open.at);
        }
        Flush(i);
        return 1;
    }

    // Where and why the walk failed, once it has.
    const ze_xml::SyntaxError& Error() const { return m_error; }

private:
    static constexpr int kFailed = -2;
    static constexpr int kPlainText = -1;

    // The walk fails at offset for the reason the failing step left.
    int Fail(long long offset) {
        m_error.offset = offset;
        m_error.what = std::move(m_failure);
        return 0;
    }

    // Moves the window on, keeping the pending text run and position i;
    // false at the end of the text.
    bool Extend(int& i) {
        const int drop = std::min(i, m_runStart);
        if (m_window.Complete())
            return false;
        KeepOpenNames();
        if (!m_window.Extend(drop))
            return false;
        m_text = m_window.Text();
        m_len = m_window.Length();
        i -= drop;
        m_runStart -= drop;
        m_dropped += drop;
        return true;
    }

    // The name characters from at run on to (near) the end of the window.
    bool NameReachesEnd(int at) const {
        while (at < m_len && (IsNameChar(m_text[at]) || m_text[at] == u'?' || m_text[at] == u'!' ||
                              m_text[at] == u'[' || m_text[at] == u'-'))
            ++at;
        return at + kLookahead >= m_len;
    }

    // Open names point into the text; before the window moves, those not
    // yet copied are copied, one slot per depth, and point there instead.
    void KeepOpenNames() {
        if (m_names.size() < m_open.size())
            m_names.resize(m_open.size());  // within the room reserved: nothing moves
        for (std::size_t depth = m_keptOpen; depth < m_open.size(); ++depth) {
            Span& name = m_open[depth];
            std::u16string& kept = m_names[depth];
            kept.assign(name.p, static_cast<std::size_t>(name.n));
            name.p = kept.data();
        }
        m_keptOpen = m_open.size();
    }

    // "</name ...>" at i: the last character handled, kPlainText or kFailed.
    int EndTag(int i) {
        const int nameAt = i + 2;
        if (m_open.empty()) {
            m_failure = u"an end tag with no element open";
            return TagNameLength(m_text + nameAt, m_len - nameAt) <= 0 ? kPlainText : kFailed;
        }
        const Span open = m_open.back();
        int n = open.n;
        if (!RepeatsOpenName(nameAt)) {
            n = TagNameLength(m_text + nameAt, m_len - nameAt);
            if (n <= 0)
                return kPlainText;
            if (open.n < n || !SameChars(open.p, m_text + nameAt, n, true)) {
                m_failure = u"the end tag </" + std::u16string(m_text + nameAt, static_cast<std::size_t>(n)) +
                            u"> does not close the open element <" +
                            std::u16string(open.p, static_cast<std::size_t>(open.n)) + u">";
                return kFailed;
            }
        }
        int pos = nameAt + n;
        while (pos < m_len && m_text[pos] != u'>')
            ++pos;
        if (pos >= m_len) {
            if (!m_window.Complete())
                return kFailed;    // the ">" may follow behind the window
            pos = nameAt + n - 1;  // no ">": the run starts behind the name
        }
        Flush(i);
        m_h.OnEndElement(open.p, n);
        m_open.pop_back();
        m_keptOpen = std::min(m_keptOpen, m_open.size());
        m_runStart = pos + 1;
        return pos;
    }

    // Whether the end tag's name at nameAt is the innermost open name as it
    // stands, the common case: then the name read there is that name (an
    // open name holds name characters only and starts with no digit, "!"
    // or "?") and matches, found in one pass over it.
    bool RepeatsOpenName(int nameAt) const {
        const Span open = m_open.back();
        const char16_t* text = m_text + nameAt;
        if (open.n >= m_len - nameAt)
            return false;
        int k = 0;  // names are short: compared in place rather than by a call
        while (k < open.n && open.p[k] == text[k])
            ++k;
        return k == open.n && !IsNameChar(text[k]);
    }

    // "<name ...>", "<?...?>", "<!...>" at i.
    int Construct(int i) {
        const int nameAt = i + 1;
        int n = TagNameLength(m_text + nameAt, m_len - nameAt);
        if (n <= 0)
            return kPlainText;
        const char16_t* at = m_text + nameAt;
        const int left = m_len - nameAt;
        int kind = kElement;
        Span name{at, n};
        if (at[0] != u'!' && at[0] != u'?') {
            // an element: the common case
        } else if (StartsWith(at, left, u"!--", false)) {
            kind = kComment;
            n = 3;
        } else if (StartsWith(at, left, u"!DOCTYPE", true)) {
            kind = kDocType;
            name = {at + 1, n - 1};
        } else if (StartsWith(at, left, u"![CDATA[", true)) {
            kind = kCData;
            n = 8;
        } else if (at[0] == u'!') {
            kind = kOtherBang;
        } else {
            kind = kDeclaration;
            name = {at + 1, n - 1};
        }
        Flush(i);
        const int bodyAt = nameAt + n;
        const char16_t* body = m_text + bodyAt;
        int endOffset = 1;
        // "<name>": the most common tag ends right behind its name.
        const bool bare = kind == kElement && bodyAt < m_len && body[0] == u'>';
        const int end = bare ? 0 : FindConstructEnd(body, m_len - bodyAt, kind, endOffset);
        if (end < 0) {
            m_failure = kind == kComment ? u"a comment is never closed"
                        : kind == kCData ? u"a CDATA section is never closed"
                                         : u"a tag is never closed (a missing \">\" or quote)";
            return kFailed;
        }
        // The attribute text starts one character behind the name. A DOCTYPE
        // body is kept raw and written back as it stands, so only a blank
        // separator is stepped over there: "<!DOCTYPEx[...]>" keeps its "x[".
        const int skip = kind == kDocType && end > 0 && !IsBlank(body[0]) ? 0 : 1;
        const Span attrs = end - skip < 1 ? Span{nullptr, 0} : Span{body + skip, end - skip};
        switch (kind) {
        case kComment: m_h.OnComment(body, end); break;
        case kCData: m_h.OnCData(body, end); break;
        case kDeclaration: m_h.OnProcessingInstruction(name.p, name.n, attrs.p, attrs.n); break;
        case kDocType: m_h.OnDocType(name.p, name.n, attrs.p, attrs.n); break;
        case kOtherBang: break;
        case ZE_DOM_EMPTY_ELEMENT: m_h.OnEmptyElement(name.p, name.n, attrs.p, attrs.n); break;
        default:
            if (static_cast<int>(m_open.size()) >= Ze_SAXIterator::kMaxDepth) {
                m_failure = u"elements nest deeper than " + NumberText(Ze_SAXIterator::kMaxDepth) + u" levels";
                return kFailed;
            }
            m_h.OnStartElement(name.p, name.n, attrs.p, attrs.n);
            name.at = m_dropped + i;
            m_open.push_back(name);
            break;
        }
        const int last = bodyAt + endOffset - 1;
        m_runStart = last + 1;
        return last;
    }

    // Reports the pending text run up to end: leading white space, the text,
    // trailing white space.
    void Flush(int end) {
        const int start = m_runStart;
        m_runStart = end;
        if (start >= end)
            return;
        int lead = start;
        while (lead < end && IsBlank(m_text[lead]))
            ++lead;
        if (lead > start)
            m_h.OnWhiteSpace(m_text + start, lead - start);
        if (lead == end)
            return;
        int trail = end;
        while (trail > lead && IsBlank(m_text[trail - 1]))
            --trail;
        m_h.OnText(m_text + lead, trail - lead);
        if (trail < end)
            m_h.OnWhiteSpace(m_text + trail, end - trail);
    }

    Ze_SAXCtxHandler& m_h;
    ze_xml::TextWindow& m_window;
    const char16_t* m_text;
    int m_len;
    int m_runStart = 0;
    std::vector<Span> m_open;
    std::vector<std::u16string> m_names;  // copies of open names while the text moves
    std::size_t m_keptOpen = 0;           // open names from the first on that are copies
    long long m_dropped = 0;              // units of the text behind the window
    std::u16string m_failure;             // why the last step failed
    ze_xml::SyntaxError m_error;
};

}  // namespace

int ze_xml::Walk(Ze_SAXCtxHandler& handler, TextWindow& window, SyntaxError* error) {
    Walker walker(handler, window);
    const int result = walker.Run();
    window.Finish();
    // Text that could not be decoded for want of memory is no end of text,
    // nor a fault of the markup.
    if (window.Failed())
        return 0;
    if (result != 1 && error != nullptr)
        *error = walker.Error();
    return result;
}

void ze_xml::Locate(TextWindow& window, long long offset, int& line, int& column) {
    line = 1;
    column = 1;
    long long passed = 0;
    for (;;) {
        const char16_t* text = window.Text();
        const int length = window.Length();
        for (int i = 0; i < length && passed < offset; ++i, ++passed) {
            if (text[i] == u'\n') {
                ++line;
                column = 1;
            } else if (text[i] < 0xDC00 || text[i] > 0xDFFF) {  // a pair's second half is no character
                ++column;
            }
        }
        if (passed >= offset || !window.Extend(length))
            return;
    }
}

namespace {

// The code page of the encoding the declaration of the bytes names,
// reported to the handler; else codePage.
unsigned DeclaredCodePage(Ze_SAXCtxHandler& handler, const char* data, int len, unsigned codePage) {
    Ze_AString charset;
    if (Ze_SAXIterator::GetCharSet_A(data, len, charset) == 1 && !charset.IsEmpty()) {
        codePage = ze_findcodepageA(charset);
        handler.OnCharSet(codePage);
    }
    return codePage;
}

}  // namespace

int Ze_SAXIterator::GetTagName(const char16_t* text, int len) {
    return TagNameLength(text, len);
}

int Ze_SAXIterator::FindBeginTagPos(const char16_t*, const char16_t* text, int len, int& kind, int& endOffset) {
    return FindConstructEnd(text, len, kind, endOffset);
}

namespace {

int FindConstructEnd(const char16_t* text, int len, int& kind, int& endOffset) {
    if (text == nullptr || len < 1)
        return -1;
    if (kind == kComment || kind == kCData) {
        const int at = kind == kComment ? FindMark(text, len, u"-->") : FindMark(text, len, u"]]>");
        if (at < 0)
            return -1;
        endOffset = at + 3;
        return at;
    }
    const bool tracksQuotes = kind == kElement || kind == kDeclaration;
    bool inSubset = false;
    for (int i = 0; i < len; ++i) {
        const char16_t c = text[i];
        if (c == u'<' && StartsWith(text + i, len - i, u"<!--", false)) {
            const int close = FindMark(text + i + 4, len - i - 4, u"-->");
            if (close < 0)
                return -1;
            i += 4 + close + 2;
            continue;
        }
        if (tracksQuotes && (c == u'"' || c == u'\'') && OpensValue(text, i)) {
            int close = i + 1;
            while (close < len && text[close] != c)
                ++close;
            if (close >= len)
                return -1;
            i = close;
            continue;
        }
        if (c == u'/' && i + 1 < len && text[i + 1] == u'>') {
            kind = ZE_DOM_EMPTY_ELEMENT;
            endOffset = i + 2;
            return i;
        }
        if (kind == kDeclaration) {
            if (c == u'?' && i + 1 < len && text[i + 1] == u'>') {
                endOffset = i + 2;
                return i;
            }
            continue;
        }
        if (kind == kDocType) {
            if (c == u'[')
                inSubset = true;
            if (c == u']')
                inSubset = false;
            if (inSubset)
                continue;
        }
        if (c == u'>') {
            endOffset = i + 1;
            return i;
        }
    }
    return -1;
}

}  // namespace

int Ze_SAXIterator::Parse(const char16_t* text, int len) {
    if (text == nullptr || len == 0)
        return 1;
    if (m_handler == nullptr)
        return 0;
    if (len < 0)
        len = ze_strlenW(text);
    ze_xml::TextWindow window(text, len);
    return ze_xml::Walk(*m_handler, window);
}

int Ze_SAXIterator::Parse(const char* data, int len, unsigned int codePage) {
    if (m_handler == nullptr)
        return 0;
    if (data == nullptr || len <= 0)
        return 1;
    codePage = DeclaredCodePage(*m_handler, data, len, codePage);
    const Ze_WString text(data, len, codePage);
    return Parse(text, text.GetLength());
}

int Ze_SAXIterator::ParseInPieces(const char* data, int len, unsigned int codePage) {
    if (m_handler == nullptr)
        return 0;
    if (data == nullptr || len <= 0)
        return 1;
    codePage = DeclaredCodePage(*m_handler, data, len, codePage);
    const unsigned effective = codePage != 0 ? codePage : ZeGetLocaleCP();
    // Beyond the longest string the whole text could not be converted either.
    if (!ze_xml::TextWindow::DecodesInPieces(effective) || len > ze_xml::TextWindow::kLongestText) {
        const Ze_WString text(data, len, codePage);
        return Parse(text, text.GetLength());
    }
    ze_xml::TextWindow window(data, len, effective);
    return ze_xml::Walk(*m_handler, window);
}
