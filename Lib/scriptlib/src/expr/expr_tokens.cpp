// Token rules of the expression language.
#include "ze_exprcontext.h"
#include "ze_exprobjinfo.h"
#include "ze_exprop.h"
#include "ze_text.h"

namespace {

// Cuts expression text into tokens and classifies them by their characters. FindToken skips to the
// next token, picks a rule by its first character and returns the offset just past it, so a caller
// walks a text by adding up the results; 0 means no token is left and a negative value an unclosed
// quote. The Chk functions, GetTokenType and the constant tests then judge a single token or word.
// Nothing is kept between calls.
bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool IsLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool IsWordChar(char16_t c) {
    return IsLetter(c) || IsDigit(c) || c == u'_';
}

// Characters that end a word.
bool EndsWord(char16_t c) {
    if (c == 0 || IsBlank(c) || c == u'"' || c == u'\'')
        return true;
    switch (c) {
    case u'+':
    case u'-':
    case u'*':
    case u'/':
    case u'&':
    case u'%':
    case u'<':
    case u'>':
    case u'=':
    case u'!':
    case u'(':
    case u'[':
    case u']':
    case u')':
    case u',':
    case u'.': return true;
    default: return false;
    }
}

// Length of the operator or punctuation token at text[0], 0 when it starts
// no such token.
int PunctuationLength(char16_t c, char16_t next) {
    // The two-character form wins where there is one: "<=5" gives 2, "<5" gives 1.
    switch (c) {
    case u'=': return next == u'=' ? 2 : 1;
    case u'<': return next == u'>' || next == u'=' ? 2 : 1;
    case u'>':
    case u'!': return next == u'=' ? 2 : 1;
    case u'+': return next == u'+' ? 2 : 1;
    case u'-': return next == u'-' ? 2 : 1;
    case u'&': return next == u'&' ? 2 : 1;
    case u'/':
    case u'*':
    case u'%':
    case u'(':
    case u'[':
    case u']':
    case u')':
    case u',': return 1;
    default: return 0;
    }
}

int WordLength(const char16_t* text, int len) {
    int n = 0;
    while (n < len) {
        const char16_t c = text[n];
        if (c == u'.') {
            // A point joins the word only while all before it is a number without a point: "12.5"
            // stays whole, "a.b" stops after "a" and "1.2.3" after "1.2".
            if (ze_expr::ChkNumber(text, n) != 1)
                break;
        } else if (EndsWord(c)) {
            break;
        }
        ++n;
    }
    return n;
}

bool SameWordNoCase(const char16_t* text, int len, const char16_t* word) {
    return ze_strlenW(word) == len && ze_strnicmpW(text, word, len) == 0;
}

}  // namespace

namespace ze_expr {

int FindToken(const char16_t* text, int len, int& start, int& length) {
    start = 0;
    length = 0;
    if (text == nullptr)
        return 0;
    start = ze_findskipW(text, len);
    if (start >= len || text[start] == 0) {
        start = start >= len ? len : start;
        return 0;
    }
    const char16_t c = text[start];
    const char16_t next = start + 1 < len ? text[start + 1] : 0;
    if (c == u'.') {
        // ".5" is one token of length 2, but the dot of ".name" is a token of its own.
        length = IsDigit(next) ? 1 + FindWordEnd(text + start + 1, len - start - 1) : 1;
    } else if (c == u'"' || c == u'\'') {
        length = FindQuotEnd(text + start, len - start, c);
        if (length < 0)
            return length;  // unterminated: no further token
    } else if (int n = PunctuationLength(c, next); n > 0) {
        length = n;
    } else {
        length = WordLength(text + start, len - start);
    }
    // Both start and the result count from text: two blanks and "ab" give start 2, length 2 and
    // result 4.
    return start + length;
}

int FindWordEnd(const char16_t* text, int len) {
    if (len < 1 || text == nullptr)
        return len;
    int n = 0;
    while (n < len && text[n] != 0 && IsWordChar(text[n]))
        ++n;
    if (n == len)
        return len;
    if (text[n] == 0)
        return n;
    // These two characters are no word characters, yet at the start they count as a word of length
    // 1; others there give 0.
    if (n == 0 && (text[0] == u'#' || text[0] == u'{'))
        return 1;
    return n;
}

int FindQuotEnd(const char16_t* text, int len, char16_t quote) {
    const int unclosed = quote == u'\'' ? kUnclosedSingleQuote : kUnclosedDoubleQuote;
    if (text == nullptr || len <= 1)
        return unclosed;
    for (int i = 1; i < len && text[i] != 0; ++i) {
        if (text[i] == quote)
            return i + 1;
        // The character after a backslash is stepped over, so an escaped quote does not close the
        // text. The length returned above includes both quotes.
        if (text[i] == u'\\')
            ++i;
    }
    return unclosed;
}

// Gives 0 for no number, 1 for digits without a point and 2 with one. A sign counts only in front.
// No digit is required, so "-" gives 1 and "." gives 2; a caller has to sort out such tokens
// first, as Checker::Step does.
int ChkNumber(const char16_t* text, int len) {
    if (len < 1 || text == nullptr)
        return 0;
    bool point = false;
    for (int i = 0; i < len && text[i] != 0; ++i) {
        const char16_t c = text[i];
        if (IsDigit(c) || (i == 0 && (c == u'+' || c == u'-')))
            continue;
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        return 0;
    }
    return point ? 2 : 1;
}

int ChkName(const char16_t* text, int len) {
    if (len < 1 || text == nullptr || IsDigit(text[0]))
        return 0;
    for (int i = 0; i < len && text[i] != 0; ++i) {
        // Characters from 0x80 up pass, so names may hold letters outside ASCII; WordLength keeps
        // them in the word too.
        if (!IsWordChar(text[i]) && text[i] < 0x80)
            return 0;
    }
    return 1;
}

int GetTokenType(const char16_t* text) {
    if (text == nullptr)
        return -1;
    // There is no length to stop at, so text must end in a zero. Only the first character after
    // the skipped ones decides.
    while (IsBlank(*text) || *text == u'\\')
        ++text;
    switch (*text) {
    case 0: return -1;
    case u'!':
    case u'%':
    case u'&':
    case u'*':
    case u'+':
    case u',':
    case u'-':
    case u'/':
    case u'<':
    case u'=':
    case u'>': return 1;
    case u'[': return 2;
    case u'(': return 3;
    case u')':
    case u']': return 9;
    case u'.': return 4;
    default: return 0;
    }
}

int IsConstant(const char16_t* text, int len) {
    if (text == nullptr)
        return 0;
    switch (len) {
    case 3: return SameWordNoCase(text, len, u"nil") ? 1 : 0;
    case 4: return SameWordNoCase(text, len, u"true") || SameWordNoCase(text, len, u"null") ? 1 : 0;
    case 5: return SameWordNoCase(text, len, u"false") ? 1 : 0;
    default: return 0;
    }
}

int GetConstant(const Ze_WString& word, Ze_Variant& value) {
    // The result tells whether word is a constant, and value alone cannot: "null" leaves it empty
    // and still returns 1. For any other word value is left as it was.
    if (word.IsEmpty())
        return 0;
    if (ze_stricmpW(word, u"true") == 0) {
        value.Set(1);
    } else if (ze_stricmpW(word, u"false") == 0) {
        value.Set(0);
    } else if (ze_stricmpW(word, u"null") == 0 || ze_stricmpW(word, u"nil") == 0) {
        value.Clear();
    } else {
        return 0;
    }
    return 1;
}

int GetExprVarType(Ze_ExprContext* ctx, const Ze_WString& name, Ze_ExprObjInfo& info) {
    // An empty name or a missing context is answered here, with info untouched.
    if (name.IsEmpty())
        return -1;
    if (ctx == nullptr)
        return 1;
    return ctx->GetVarType(name, info);
}

}  // namespace ze_expr
