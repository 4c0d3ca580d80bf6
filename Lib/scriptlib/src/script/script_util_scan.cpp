// Scanning functions over script text: line breaks, comments, literals,
// brackets, statement ends and the extents of compound statements.
#include "script_util.h"

#include <optional>

#include "ze_exprop.h"

namespace ze_script {

namespace {

// Measures script text in place: each scan returns an offset relative to the pointer it was given,
// or a negative code. The searches for brackets, ';', ':', '=' and commas are visitors run by
// WalkOutside, which steps over literals and, on request, comments. Compound statements are
// measured by FindBlockAt, FindHeaderBodyBlock and FindIfBlockAt, which call one another and pass
// a depth along. Since offsets are relative, a scan started further into the text needs its result
// and its error position shifted back, the latter being the work of ScanAt.
bool StartsLineComment(const char16_t* t, int len, int i) {
    return i + 1 < len && t[i] == u'/' && t[i + 1] == u'/';
}
bool StartsBlockComment(const char16_t* t, int len, int i) {
    return i + 1 < len && t[i] == u'/' && t[i + 1] == u'*';
}
bool IsQuote(char16_t c) {
    return c == u'"' || c == u'\'';
}

// Skips the literal (and, with comments, the comment) that starts at i.
// Returns the index behind it, i itself when none starts there, or a
// negative code with errPos := i.
int SkipLiteralOrComment(const char16_t* t, int len, int i, bool comments, int& errPos) {
    if (IsQuote(t[i])) {
        const int n = ze_expr::FindQuotEnd(t + i, len - i, t[i]);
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
    // A line comment cannot fail: without a line break FindCRLF gives the rest of the length, and
    // the comment ends with the text.
    if (comments && StartsLineComment(t, len, i))
        return i + FindCRLF(t + i, len - i);
    return i;
}

// Runs a nested scan at offset k; on failure a position it reported is
// moved into the caller's frame.
template <class Scan>
int ScanAt(int k, int& errPos, Scan scan) {
    // The -1 shows whether the scan reported a position at all; if not, the caller's errPos is
    // left as it was. A position of 4 from a scan at k = 10 becomes 14.
    int sub = -1;
    const int r = scan(sub);
    if (r < 0 && sub >= 0)
        errPos = sub + k;
    return r;
}

// Walks text from i, stepping over literals (and, with comments, comments),
// and calls visit(i) for every other unit until it gives a result. Returns
// that result, the negative code of a bad literal or comment, or nullopt
// when the text ends, with end set to where the walk stopped.
template <class Visit>
std::optional<int> WalkOutside(const char16_t* t, int len, int i, bool comments, int& errPos, int& end, Visit visit) {
    while (i < len && t[i] != 0) {
        const int skipped = SkipLiteralOrComment(t, len, i, comments, errPos);
        if (skipped < 0)
            return skipped;
        if (skipped > i) {
            i = skipped;
            continue;
        }
        if (const std::optional<int> result = visit(i))
            return result;
        ++i;
    }
    // This may lie before len when a 0 unit ended the text. It is set only here, so a caller may
    // use it only when no result came back.
    end = i;
    return std::nullopt;
}

// Walks an expression outside literals keeping the depth of ( and [; visit(i)
// sees the other units at depth 0, and a closing bracket with none open ends
// the walk with unbalanced(c).
template <class Unbalanced, class Visit>
std::optional<int> WalkTopLevel(const char16_t* t, int len, int& depth, int& end, Unbalanced unbalanced, Visit visit) {
    // Comments are not skipped in expressions, so a comma or bracket inside one counts like any
    // other. The position of a bad literal is dropped; only its code reaches the caller.
    int unused = 0;
    return WalkOutside(t, len, 0, false, unused, end, [&](int i) -> std::optional<int> {
        const char16_t c = t[i];
        if (c == u'(' || c == u'[') {
            ++depth;
            return std::nullopt;
        }
        if (c == u')' || c == u']') {
            if (depth == 0)
                return unbalanced(c);
            --depth;
            return std::nullopt;
        }
        return depth == 0 ? visit(i) : std::nullopt;
    });
}

// Gives the length of the word at i, not the offset of its end.
int WordAt(const char16_t* t, int len, int i) {
    return ze_expr::FindWordEnd(t + i, len - i);
}

// Offset of the next token; a negative code with errPos set for an open
// comment or when the text ends first.
int FindTokenBeforeEnd(const char16_t* t, int len, int& errPos) {
    int sub = -1;
    const int tok = FindNextToken(t, len, sub);
    if (tok < 0) {
        errPos = sub;
        return tok;
    }
    // FindNextToken treats running out of text as success and returns len; here a token is
    // required, so that becomes an error.
    if (tok >= len) {
        errPos = tok;
        return kUnexpectedEnd;
    }
    return tok;
}

// Declared ahead because the block scans are mutually recursive. depth is the number of statements
// around the one being scanned, and it rises by one for each body and each else.
int FindBlockAt(const char16_t* t, int len, int& start, int& innerLen, int& errPos, int depth);
int FindIfBlockAt(const char16_t* t, int len, int& errPos, int depth);

// "keyword (header) body" with the keyword kw units long.
int FindHeaderBodyBlock(const char16_t* t, int len, int kw, int& errPos, int depth) {
    int start = 0, inner = 0;
    const int close = ScanAt(kw, errPos, [&](int& e) { return FindLineBlock(t + kw, len - kw, start, inner, e); });
    if (close < 0)
        return close;
    // For "while (a) b;" kw is 5 and close is 4, so the body scan starts at 9; it returns 3, which
    // makes the end 12.
    const int at = kw + close;
    const int end =
        ScanAt(at, errPos, [&](int& e) { return FindBlockAt(t + at, len - at, start, inner, e, depth + 1); });
    return end < 0 ? end : at + end;
}

// Measures one statement of whatever kind and returns the offset behind it. For a brace block,
// start and innerLen describe the trimmed content without the braces; for other statements they
// cover the whole statement, keyword included.
int FindBlockAt(const char16_t* t, int len, int& start, int& innerLen, int& errPos, int depth) {
    const int tok = FindTokenBeforeEnd(t, len, errPos);
    if (tok < 0)
        return tok;
    // Tested before any deeper scan, so depth 199 is the last one followed. The content of a brace
    // block adds no recursion here, because FindBraceBlock merely matches brackets in a loop.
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
        // start came back relative to s. For "  { a; }" tok is 2 and the block scan gives 2, so
        // the content begins at 4.
        start += tok;
        return tok + end;
    }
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

// Measures an if together with its else branch, if there is one. t has to begin with the two
// letters of the keyword, which are skipped without being compared.
int FindIfBlockAt(const char16_t* t, int len, int& errPos, int depth) {
    int end = FindHeaderBodyBlock(t, len, 2, errPos, depth);
    if (end < 0)
        return end;
    if (end >= len)
        return len;
    int sub = -1;
    const int next = FindNextToken(t + end, len - end, sub);
    if (next < 0) {
        errPos = sub + end;
        return next;
    }
    const int at = end + next;
    // Without an else the end stays directly behind the body, so the spaces and comments that were
    // looked through are left for the next scan.
    if (at >= len || !IsKeyword(t + at, WordAt(t, len, at), "else"))
        return end;
    const int after = at + 4;
    int start = 0, inner = 0;
    // An "else if" is scanned as a nested statement, so each link of a chain uses up one level of
    // kMaxStatementDepth.
    const int body =
        ScanAt(after, errPos, [&](int& e) { return FindBlockAt(t + after, len - after, start, inner, e, depth + 1); });
    return body < 0 ? body : after + body;
}

// Unlike IsKeyword this compares the exact case. The unit behind the word decides too: "case"
// needs a space, while "default" may also be followed directly by ':'.
bool IsLabel(const char16_t* t, int len, int i) {
    auto matches = [&](const char16_t* word, int n) {
        // Demands one unit more than the word, so that the tests below can read t[i + n].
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

// Only the text is folded to lower case, so keyword itself has to be given in lower case.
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
    // Rejects words that merely begin with the keyword: "format" against "for" leaves n at 3 with
    // len 6.
    return n == len;
}

int CountCRLF(const char16_t* text, int count) {
    if (text == nullptr || count < 1)
        return 0;
    int lines = 0;
    for (int i = 0; i < count && text[i] != 0; ++i) {
        if (text[i] == u'\r') {
            ++lines;
            // CR LF is one break. The LF is looked for only within count, so a range ending
            // between the two still counts the CR.
            if (i + 1 < count && text[i + 1] == u'\n')
                ++i;
        } else if (text[i] == u'\n') {
            ++lines;
        }
    }
    return lines;
}

int FindCRLF(const char16_t* text, int len) {
    if (text == nullptr)
        return 0;
    for (int i = 0; i < len; ++i) {
        // A 0 unit ends the text, and returning len rather than i makes callers that add the
        // result to their position stop as well.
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

// text[0] is taken as the opening bracket and the result lies behind its partner. Only this one
// pair is counted, other bracket kinds being ordinary units. In "{a{b}c}" the inner pair takes
// depth to 1 and back, and the last unit gives 7.
int FindBraceEnd(const char16_t* text, int len, char16_t close, int& errPos) {
    const int missing = close == u')' ? kNoParenEnd : close == u']' ? kNoIndexEnd : kNoBraceEnd;
    if (text == nullptr || len < 1)
        return missing;
    const char16_t open = text[0];
    int depth = 0;
    int end = 0;
    const std::optional<int> found = WalkOutside(text, len, 1, true, errPos, end, [&](int i) -> std::optional<int> {
        if (text[i] == open) {
            ++depth;
        } else if (text[i] == close) {
            if (depth == 0)
                return i + 1;
            --depth;
        }
        return std::nullopt;
    });
    return found.value_or(missing);
}

// Returns len, not an error, when only spaces and comments remain, so callers have to compare the
// result with the length before they read a unit there.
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
    int end = 0;
    return WalkOutside(text, len, 0, true, errPos, end,
                       [&](int i) -> std::optional<int> {
                           if (text[i] == c)
                               return i;
                           return std::nullopt;
                       })
        .value_or(-1);
}

}  // namespace

// The result lies behind the ';', so the statement without it is one unit shorter. It is -1 when
// there is none, or the code of an unterminated literal or comment.
int FindLineEnd(const char16_t* text, int len, int& errPos) {
    const int at = FindOutside(text, len, u';', errPos);
    return at < 0 ? at : at + 1;
}

// In contrast to FindLineEnd, this gives the offset of the ':' itself.
int FindColonEnd(const char16_t* text, int len, int& errPos) {
    return FindOutside(text, len, u':', errPos);
}

// Finds the first '=' outside brackets and literals: "a[i = 1] = 2" gives 9, not 4. Offset 0
// stands for no assignment.
int FindSetOP(const char16_t* text, int len) {
    if (text == nullptr)
        return 0;
    int depth = 0;
    int end = 0;
    const std::optional<int> found = WalkTopLevel(
        text, len, depth, end, [](char16_t c) { return c == u']' ? kNoIndexStart : kNoParenStart; },
        [&](int i) -> std::optional<int> {
            if (text[i] == u'=')
                return i;
            return std::nullopt;
        });
    if (found)
        return *found;
    return depth > 0 ? kNoParenStart : 0;
}

// Appends to list and returns its total count, so the result equals the number of pieces only when
// list was empty before. After a negative result the pieces found so far are still in list.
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
    int end = 0;
    const std::optional<int> failed = WalkTopLevel(
        text, len, depth, end, [](char16_t) { return -1; },
        [&](int i) -> std::optional<int> {
            if (text[i] == u',') {
                addPiece(start, i);
                start = i + 1;
            }
            return std::nullopt;
        });
    if (failed)
        return *failed;
    // A comma as the very last unit adds no empty piece, so "a," gives one, whereas "a,,b" gives
    // three with an empty one in the middle.
    if (start < end)
        addPiece(start, end);
    return list.Count();
}

namespace {

int FindDelimitedBlock(const char16_t* text, int len, char16_t open, char16_t close, int notFound, int& start,
                       int& innerLen, int& errPos) {
    const int tok = FindTokenBeforeEnd(text, len, errPos);
    if (tok < 0)
        return tok;
    if (text[tok] != open) {
        errPos = tok;
        return notFound;
    }
    const int n = ScanAt(tok, errPos, [&](int& e) { return FindBraceEnd(text + tok, len - tok, close, e); });
    if (n < 0)
        return n;
    const int closeAt = tok + n - 1;
    // The content is trimmed of spaces by moving both ends inward, but comments in it stay. "( a,
    // b )" gives start 2, innerLen 4 and the result 8; "()" gives an innerLen of 0.
    int s = tok + 1;
    while (s < closeAt && IsScriptSpace(text[s]))
        ++s;
    int e = closeAt;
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

// The caller must have recognised the keyword already: the 3 passed on just skips its letters. The
// while and switch variants work the same way.
int FindForBlock(const char16_t* text, int len, int& errPos) {
    return FindHeaderBodyBlock(text, len, 3, errPos, 0);
}

int FindWhileBlock(const char16_t* text, int len, int& errPos) {
    return FindHeaderBodyBlock(text, len, 5, errPos, 0);
}

int FindSwitchBlock(const char16_t* text, int len, int& errPos) {
    return FindHeaderBodyBlock(text, len, 6, errPos, 0);
}

int FindIfBlock(const char16_t* text, int len, int& errPos) {
    return FindIfBlockAt(text, len, errPos, 0);
}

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
        // Tested only at the start of a statement, so labels of a nested switch are not found:
        // that switch is stepped over as a whole.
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

void RemoveComment(Ze_WString& text) {
    const int len = text.GetLength();
    if (len == 0)
        return;
    // Rewrites the text in its own buffer. Each comment is replaced by one unit but takes up at
    // least two, so w never passes r and no unread text is overwritten.
    char16_t* t = text.GetSafeBuffer(len);
    int r = 0, w = 0;
    while (r < len && t[r] != 0) {
        if (StartsLineComment(t, len, r)) {
            r += FindCRLF(t + r, len - r);
            // The line break went with the comment, so one is put back to keep the two lines
            // apart; CR LF turns into a single LF here.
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
            const int n = ze_expr::FindQuotEnd(t + r, len - r, t[r]);
            // An unterminated quote is copied as a single unit and scanning goes on behind it, so
            // comments after it are still removed.
            const int keep = n < 0 ? 1 : n;
            for (int k = 0; k < keep; ++k)
                t[w++] = t[r++];
        } else {
            t[w++] = t[r++];
        }
    }
    text.FreeExtra(w);
}

}  // namespace ze_script
