// The tokenizer behind Ze_WStrList::Parse and Ze_AStrList::Parse: splits a
// null-terminated text at delimiter characters, honouring quotes, one level
// of brackets and an escape character. It never reads past the terminator.
#pragma once

#include <string>

namespace ze_tokenizer {

struct Options {
    char escape = 0;      // 0: none
    int merge = 0;        // 1: a run of delimiters splits once
    int quotes = 0;       // double and single quotes group text
    int stripQuotes = 0;  // quote characters (and escapes in quotes) are dropped
    int dropDelim = 0;    // 0: a delimiter starts the next token
    int brackets = 0;     // ( [ { group text up to the first closer of their kind
};

// What differs between the two widths.
template <class CharT>
struct Width {
    // Tests whether c starts a double-byte character (8-bit text only).
    bool (*isLeadByte)(CharT c) = nullptr;
    // 8-bit lists also end with an empty item when the last character
    // handled (inside an empty quoted string, say) was not a delimiter.
    bool emptyLastItem = false;
};

template <class CharT>
bool Contains(const CharT* set, CharT c) {
    if (set == nullptr)
        return false;
    for (; *set != 0; ++set) {
        if (*set == c)
            return true;
    }
    return false;
}

template <class CharT>
CharT CloserOf(CharT c) {
    switch (c) {
    case '(': return ')';
    case '[': return ']';
    case '{': return '}';
    default: return 0;
    }
}

template <class CharT>
CharT Unescaped(CharT c) {
    switch (c) {
    case 'r': return 13;
    case 'n': return 10;
    case 't': return 9;
    default: return c;
    }
}

// Calls emit(token) for every token of text; returns the number of tokens.
template <class CharT, class Emit>
int Tokenize(const CharT* text, const CharT* delims, const Options& o, const Width<CharT>& width, Emit&& emit) {
    if (text == nullptr)
        return 0;
    const auto escape = static_cast<CharT>(static_cast<unsigned char>(o.escape));
    std::basic_string<CharT> token;
    CharT openQuote = 0;
    CharT bracketCloser = 0;
    bool handledAny = false;
    bool lastWasDelim = false;
    int count = 0;
    auto finishToken = [&] {
        emit(token);
        token.clear();
        ++count;
    };

    const CharT* p = text;
    while (*p != 0) {
        CharT c = *p++;
        handledAny = true;
        lastWasDelim = false;
        if (openQuote != 0) {
            if (escape != 0 && c == escape) {
                if (o.stripQuotes == 0)
                    token += c;
                if (*p == 0)
                    break;
                token += Unescaped(*p++);
            } else if (c == openQuote) {
                openQuote = 0;
                if (o.stripQuotes == 0)
                    token += c;
            } else if (width.isLeadByte != nullptr && width.isLeadByte(c)) {
                token += c;
                if (*p == 0)
                    break;  // a lead byte at the very end ends the text
                token += *p++;
            } else {
                token += c;
            }
            continue;
        }
        if (bracketCloser != 0) {
            token += c;
            if (c == bracketCloser)
                bracketCloser = 0;
            continue;
        }
        if (escape != 0 && c == escape)
            continue;  // the next character goes by these rules
        if (o.quotes != 0 && (c == '"' || c == '\'')) {
            openQuote = c;
            if (o.stripQuotes == 0)
                token += c;
            continue;
        }
        if (o.brackets != 0 && CloserOf(c) != 0) {
            bracketCloser = CloserOf(c);
            token += c;
            continue;
        }
        if (Contains(delims, c)) {
            finishToken();
            lastWasDelim = true;
            if (o.merge == 1) {
                while (*p != 0 && Contains(delims, *p))
                    ++p;
            } else if (o.dropDelim == 0) {
                token += c;
            }
            continue;
        }
        if (c == '\r' && o.merge == 0 && Contains(delims, static_cast<CharT>('\n')))
            continue;
        token += c;
    }
    if (!token.empty() || (width.emptyLastItem && handledAny && !lastWasDelim))
        finishToken();
    return count;
}

}  // namespace ze_tokenizer
