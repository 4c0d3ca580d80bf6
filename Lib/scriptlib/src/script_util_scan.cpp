// Scanning functions over script text: line breaks, comments, literals,
// brackets, statement ends and the extents of compound statements.
#include "script_util.h"

#include "ze_exprop.h"

namespace Ze_ScriptUtil {

namespace {

// Measures script text without parsing it: each scan takes a pointer and a length and returns an
// offset counted from that pointer, or a negative code. The low-level scans for quotes, comments
// and brackets carry the statement scans, which call each other through FindBlockAt for bodies
// nested in bodies. A nested scan runs on a shifted pointer, so its results and error positions
// must be moved back by the same shift. The scans keep no state between calls, and a zero unit
// ends the text even before len.
bool StartsLineComment(const char16_t* t, int len, int i) { return i + 1 < len && t[i] == u'/' && t[i + 1] == u'/'; }
bool StartsBlockComment(const char16_t* t, int len, int i) { return i + 1 < len && t[i] == u'/' && t[i + 1] == u'*'; }
bool IsQuote(char16_t c) { return c == u'"' || c == u'\''; }

// Skips the literal (and, with comments, the comment) that starts at i.
// Returns the index behind it, i itself when none starts there, or a
// negative code with errPos := i.
int SkipLiteralOrComment(const char16_t* t, int len, int i, bool comments, int& errPos) {
    if (IsQuote(t[i])) {
        const int n = Ze_ExprUtil::FindQuotEnd(t + i, len - i, t[i]);
        if (n < 0) {
            errPos = i;
            return n;
        }
        return i + n;
    }
    if (comments && StartsBlockComment(t, len, i)) {
        const int n = FindCommentEnd(t + i, len - i);
        if (n < 0) {
            errPos = i;
            return n;
        }
        return i + n;
    }
    // FindCRLF gives the rest of the length when no line break follows, so a line comment on the
    // last line moves the scan to len.
    if (comments && StartsLineComment(t, len, i))
        return i + FindCRLF(t + i, len - i);
    return i;
}

// Runs a nested scan at offset k; on failure a position it reported is
// moved into the caller's frame.
template <class Scan>
int ScanAt(int k, int& errPos, Scan scan) {
    int sub = -1;
    const int r = scan(sub);
    if (r < 0 && sub >= 0)
        errPos = sub + k;
    return r;
}

int WordAt(const char16_t* t, int len, int i) { return Ze_ExprUtil::FindWordEnd(t + i, len - i); }

int FindBlockAt(const char16_t* t, int len, int& start, int& innerLen, int& errPos, int depth);
int FindIfBlockAt(const char16_t* t, int len, int& errPos, int depth);

// "keyword (header) body" with the keyword kw units long.
int FindHeaderBodyBlock(const char16_t* t, int len, int kw, int& errPos, int depth) {
    int start = 0, inner = 0;
    const int close = ScanAt(kw, errPos, [&](int& e) { return FindLineBlock(t + kw, len - kw, start, inner, e); });
    if (close < 0)
        return close;
    const int at = kw + close;
    const int end = ScanAt(at, errPos, [&](int& e) { return FindBlockAt(t + at, len - at, start, inner, e, depth + 1); });
    return end < 0 ? end : at + end;
}

// Returns the index behind the statement. For a brace block start and innerLen give the trimmed
// inside, for others the whole statement: "  {a;}" gives start 3, innerLen 2 and result 6.
int FindBlockAt(const char16_t* t, int len, int& start, int& innerLen, int& errPos, int depth) {
    int sub = -1;
    const int tok = FindNextToken(t, len, sub);
    if (tok < 0) {
        errPos = sub;
        return tok;
    }
    if (tok >= len) {
        errPos = tok;
        return kUnexpectedEnd;
    }
    // Levels come from bodies and else branches reached by recursion. A brace block is measured by
    // bracket matching alone, so what is nested inside it adds no level here.
    if (depth >= kMaxStatementDepth) {
        errPos = tok;
        return kTooDeep;
    }
    const char16_t* s = t + tok;
    const int rest = len - tok;
    int end = 0;
    if (s[0] == u'{') {
        end = ScanAt(tok, errPos, [&](int& e) { return FindBraceBlock(s, rest, start, innerLen, e); });
        if (end < 0)
            return end;
        // FindBraceBlock counted start from the brace, so it is moved into this frame; innerLen is
        // a length and needs no shift.
        start += tok;
        return tok + end;
    }
    // The length of the whole word goes into IsKeyword, so a longer name that merely begins with a
    // keyword is treated as a simple statement.
    const int w = WordAt(t, len, tok);
    if (IsKeyword(s, w, "if"))
        end = ScanAt(tok, errPos, [&](int& e) { return FindIfBlockAt(s, rest, e, depth); });
    else if (IsKeyword(s, w, "for"))
        end = ScanAt(tok, errPos, [&](int& e) { return FindHeaderBodyBlock(s, rest, 3, e, depth); });
    else if (IsKeyword(s, w, "while"))
        end = ScanAt(tok, errPos, [&](int& e) { return FindHeaderBodyBlock(s, rest, 5, e, depth); });
    else if (IsKeyword(s, w, "switch"))
        end = ScanAt(tok, errPos, [&](int& e) { return FindHeaderBodyBlock(s, rest, 6, e, depth); });
    else
        end = ScanAt(tok, errPos, [&](int& e) { return FindLineEnd(s, rest, e); });
    if (end < 0)
        return end;
    start = tok;
    innerLen = end;
    return tok + end;
}

// An "else if" is the body of the else, so each link of such a chain costs one level of depth.
int FindIfBlockAt(const char16_t* t, int len, int& errPos, int depth) {
    int end = FindHeaderBodyBlock(t, len, 2, errPos, depth);
    if (end < 0)
        return end;
    if (end >= len)
        return len;
    int sub = -1;
    // Looking for an else has to pass over comments, so an unclosed comment behind the body fails
    // the whole scan even when no else follows.
    const int next = FindNextToken(t + end, len - end, sub);
    if (next < 0) {
        errPos = sub + end;
        return next;
    }
    const int at = end + next;
    // Without an else the result is end, not at: "if (a) b; c;" gives 9 and leaves the space
    // before "c" to the caller. The bounds test must come first, as at may equal len.
    if (at >= len || !IsKeyword(t + at, WordAt(t, len, at), "else"))
        return end;
    const int after = at + 4;
    int start = 0, inner = 0;
    const int body =
        ScanAt(after, errPos, [&](int& e) { return FindBlockAt(t + after, len - after, start, inner, e, depth + 1); });
    return body < 0 ? body : after + body;
}

// A label word needs a unit behind it: white space after "case", white space or a colon after
// "default". Letters are compared exactly.
bool IsLabel(const char16_t* t, int len, int i) {
    auto matches = [&](const char16_t* word, int n) {
        // Refusing a word that ends the text keeps t[i + n] inside it for the tests below.
        if (len - i <= n)
            return false;
        for (int k = 0; k < n; ++k)
            if (t[i + k] != word[k])
                return false;
        return true;
    };
    if (matches(u"case", 4))
        return IsScriptSpace(t[i + 4]);
    if (matches(u"default", 7))
        return IsScriptSpace(t[i + 7]) || t[i + 7] == u':';
    return false;
}

}  // namespace

// Only the text is folded, and only A to Z, so keyword must be given in lower case. The lengths
// must agree too: "IF" with len 2 matches "if", "iff" with len 3 does not. A negative len matches
// no keyword that has letters.
bool IsKeyword(const char16_t* text, int len, const char* keyword) {
    int n = 0;
    for (; keyword[n] != 0; ++n) {
        if (n >= len)
            return false;
        char16_t c = text[n];
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
        if (c != char16_t(keyword[n]))
            return false;
    }
    return n == len;
}

// A "\r\n" pair counts once, so "a\r\nb\rc\n" holds 3 breaks.
int CountCRLF(const char16_t* text, int count) {
    if (text == nullptr || count < 1)
        return 0;
    int lines = 0;
    for (int i = 0; i < count && text[i] != 0; ++i) {
        if (text[i] == u'\r') {
            ++lines;
            if (i + 1 < count && text[i + 1] == u'\n')
                ++i;
        } else if (text[i] == u'\n') {
            ++lines;
        }
    }
    return lines;
}

// The result lies behind the break, with "\r\n" taken as one: "ab\r\ncd" gives 4. For a positive
// len it is at least 1, so a loop that adds it moves on.
int FindCRLF(const char16_t* text, int len) {
    if (text == nullptr)
        return 0;
    for (int i = 0; i < len; ++i) {
        if (text[i] == 0)
            return len;
        if (text[i] == u'\r')
            return i + 1 < len && text[i + 1] == u'\n' ? i + 2 : i + 1;
        if (text[i] == u'\n')
            return i + 1;
    }
    return len;
}

int FindCommentEnd(const char16_t* text, int len) {
    if (text == nullptr || len < 3)
        return kNoCommentEnd;
    for (int i = 2; i + 1 < len && text[i] != 0; ++i)
        if (text[i] == u'*' && text[i + 1] == u'/')
            return i + 2;
    return kNoCommentEnd;
}

// text[0] must be the opening bracket. Only brackets of that kind are counted, and those in
// literals or comments are passed over: "(a(b)c)" gives 7, the index behind the last one.
int FindBraceEnd(const char16_t* text, int len, char16_t close, int& errPos) {
    const int missing = close == u')' ? kNoParenEnd : close == u']' ? kNoIndexEnd : kNoBraceEnd;
    if (text == nullptr || len < 1)
        return missing;
    const char16_t open = text[0];
    int depth = 0;
    int i = 1;
    while (i < len && text[i] != 0) {
        const int skipped = SkipLiteralOrComment(text, len, i, true, errPos);
        if (skipped < 0)
            return skipped;
        // The loop test must run again before text[i] is read, since the skip may have reached
        // len.
        if (skipped > i) {
            i = skipped;
            continue;
        }
        if (text[i] == open) {
            ++depth;
        } else if (text[i] == close) {
            if (depth == 0)
                return i + 1;
            --depth;
        }
        ++i;
    }
    return missing;
}

// Finding no token is not an error: the result is then len, also when a zero unit stops the scan
// early. Callers therefore test for both a negative result and one not below len.
int FindNextToken(const char16_t* text, int len, int& errPos) {
    if (text == nullptr)
        return len;
    int i = 0;
    while (i < len && text[i] != 0) {
        if (IsScriptSpace(text[i])) {
            ++i;
        } else if (StartsLineComment(text, len, i)) {
            i += FindCRLF(text + i, len - i);
        } else if (StartsBlockComment(text, len, i)) {
            const int n = FindCommentEnd(text + i, len - i);
            if (n < 0) {
                errPos = i;
                return n;
            }
            i += n;
        } else {
            return i;
        }
    }
    return len;
}

namespace {

// Offset of the first unit c outside literals and comments; -1 when none.
int FindOutside(const char16_t* text, int len, char16_t c, int& errPos) {
    if (text == nullptr)
        return -1;
    int i = 0;
    while (i < len && text[i] != 0) {
        const int skipped = SkipLiteralOrComment(text, len, i, true, errPos);
        if (skipped < 0)
            return skipped;
        if (skipped > i) {
            i = skipped;
            continue;
        }
        if (text[i] == c)
            return i;
        ++i;
    }
    return -1;
}

}  // namespace

// The result includes the semicolon, and one inside a literal does not end the statement: "a(';');
// b;" gives 7.
int FindLineEnd(const char16_t* text, int len, int& errPos) {
    const int at = FindOutside(text, len, u';', errPos);
    return at < 0 ? at : at + 1;
}

// Unlike FindLineEnd this gives the index of the colon itself: "case 'a:b': x" gives 10.
int FindColonEnd(const char16_t* text, int len, int& errPos) { return FindOutside(text, len, u':', errPos); }

// Only an equals sign outside brackets and literals counts: "a[b=1]=2" gives 6. Zero stands for
// none, as an assignment needs something on its left. Comments are not skipped, so they must be
// gone beforehand.
int FindSetOP(const char16_t* text, int len) {
    if (text == nullptr)
        return 0;
    int depth = 0;
    int i = 0;
    int unused = 0;
    while (i < len && text[i] != 0) {
        const int skipped = SkipLiteralOrComment(text, len, i, false, unused);
        if (skipped < 0)
            return skipped;
        if (skipped > i) {
            i = skipped;
            continue;
        }
        const char16_t c = text[i];
        if (c == u'(' || c == u'[') {
            ++depth;
        } else if (c == u')' || c == u']') {
            if (depth == 0)
                return c == u']' ? kNoIndexStart : kNoParenStart;
            --depth;
        } else if (c == u'=' && depth == 0) {
            return i;
        }
        ++i;
    }
    return depth > 0 ? kNoParenStart : 0;
}

// Pieces are appended, so the result counts entries the list already had. "f(a, b), 'x,y', c" adds
// three pieces, because commas in brackets or literals do not split. On failure the pieces added
// so far stay in the list.
int SplitLine(const char16_t* text, int len, Ze_WStrList& list) {
    if (text == nullptr)
        return list.Count();
    auto addPiece = [&](int from, int to) {
        Ze_WString piece(text + from, to - from);
        piece.Trim();
        list.Add(piece);
    };
    int depth = 0;
    int start = 0;
    int i = 0;
    int unused = 0;
    while (i < len && text[i] != 0) {
        const int skipped = SkipLiteralOrComment(text, len, i, false, unused);
        if (skipped < 0)
            return skipped;
        if (skipped > i) {
            i = skipped;
            continue;
        }
        const char16_t c = text[i];
        if (c == u'(' || c == u'[') {
            ++depth;
        } else if (c == u')' || c == u']') {
            if (depth == 0)
                return -1;
            --depth;
        } else if (c == u',' && depth == 0) {
            addPiece(start, i);
            start = i + 1;
        }
        ++i;
    }
    // Nothing behind the last comma means no further piece: "a," adds one, ",a" adds two.
    if (start < i)
        addPiece(start, i);
    return list.Count();
}

namespace {

// start and innerLen are set only on success and leave out white space next to the brackets: "( a
// )" gives start 2, innerLen 1 and result 5.
int FindDelimitedBlock(const char16_t* text, int len, char16_t open, char16_t close, int notFound, int& start,
                       int& innerLen, int& errPos) {
    int sub = -1;
    const int tok = FindNextToken(text, len, sub);
    if (tok < 0) {
        errPos = sub;
        return tok;
    }
    if (tok >= len) {
        errPos = tok;
        return kUnexpectedEnd;
    }
    if (text[tok] != open) {
        errPos = tok;
        return notFound;
    }
    const int n = ScanAt(tok, errPos, [&](int& e) { return FindBraceEnd(text + tok, len - tok, close, e); });
    if (n < 0)
        return n;
    const int closeAt = tok + n - 1;
    int s = tok + 1;
    while (s < closeAt && IsScriptSpace(text[s]))
        ++s;
    int e = closeAt;
    // The test against s keeps the length at zero for a block of white space only.
    while (e > s && IsScriptSpace(text[e - 1]))
        --e;
    start = s;
    innerLen = e - s;
    return tok + n;
}

}  // namespace

int FindLineBlock(const char16_t* text, int len, int& start, int& innerLen, int& errPos) {
    return FindDelimitedBlock(text, len, u'(', u')', kNoParenStart, start, innerLen, errPos);
}

int FindBraceBlock(const char16_t* text, int len, int& start, int& innerLen, int& errPos) {
    return FindDelimitedBlock(text, len, u'{', u'}', kNoBlockStart, start, innerLen, errPos);
}

int FindBlock(const char16_t* text, int len, int& start, int& innerLen, int& errPos) {
    return FindBlockAt(text, len, start, innerLen, errPos, 0);
}

// The text must begin with the keyword; its length, here 3, is only stepped over. The same holds
// for the while, switch and if forms.
int FindForBlock(const char16_t* text, int len, int& errPos) { return FindHeaderBodyBlock(text, len, 3, errPos, 0); }

int FindWhileBlock(const char16_t* text, int len, int& errPos) { return FindHeaderBodyBlock(text, len, 5, errPos, 0); }

int FindSwitchBlock(const char16_t* text, int len, int& errPos) {
    return FindHeaderBodyBlock(text, len, 6, errPos, 0);
}

int FindIfBlock(const char16_t* text, int len, int& errPos) { return FindIfBlockAt(text, len, errPos, 0); }

// Labels of a nested switch are not reported, since its body is stepped over as one statement. "a;
// case 1:" steps over 2 units and gives 3. A label at the very start is returned as 0, so a search
// for the next one must begin behind it.
int FindCaseToken(const char16_t* text, int len, int& errPos) {
    if (text == nullptr)
        return len;
    int pos = 0;
    while (pos < len) {
        int sub = -1;
        const int tok = FindNextToken(text + pos, len - pos, sub);
        if (tok < 0) {
            errPos = sub + pos;
            return tok;
        }
        const int at = pos + tok;
        if (at >= len)
            return len;
        if (IsLabel(text, len, at))
            return at;
        // Whole statements are stepped over, compound ones with their bodies,
        // so that a label after an if, loop or block is still found.
        int start = 0, inner = 0;
        const int end =
            ScanAt(at, errPos, [&](int& e) { return FindBlockAt(text + at, len - at, start, inner, e, 0); });
        if (end < 0)
            return end;
        pos = at + end;
    }
    return len;
}

// Works in place: every branch writes no more units than it reads, so w never passes r.
void RemoveComment(Ze_WString& text) {
    const int len = text.GetLength();
    if (len == 0)
        return;
    char16_t* t = text.GetSafeBuffer(len);
    int r = 0, w = 0;
    while (r < len && t[r] != 0) {
        if (StartsLineComment(t, len, r)) {
            r += FindCRLF(t + r, len - r);
            // FindCRLF has consumed the line break too, so one is put back: "a//b\r\nc" becomes
            // "a\nc".
            t[w++] = u'\n';
        } else if (StartsBlockComment(t, len, r)) {
            const int n = FindCommentEnd(t + r, len - r);
            if (n < 0) {
                ++r;  // the "/" goes, the rest is scanned on
            } else {
                r += n;
                t[w++] = u' ';
            }
        } else if (IsQuote(t[r])) {
            const int n = Ze_ExprUtil::FindQuotEnd(t + r, len - r, t[r]);
            // An unclosed literal gives up only its quote; the text behind it is scanned as
            // ordinary script, so comments there are still removed.
            const int keep = n < 0 ? 1 : n;
            for (int k = 0; k < keep; ++k)
                t[w++] = t[r++];
        } else {
            t[w++] = t[r++];
        }
    }
    text.FreeExtra(w);
}

}  // namespace Ze_ScriptUtil
