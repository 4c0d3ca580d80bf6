// Pair splitting shared by query, form and cookie parsing.
#include "message/pair_text.h"

namespace ze_http {

namespace {

// Cuts text into pieces at delimiter characters, trims each piece, divides it at its first '=' and
// passes it to the callback at once, in text order.
bool IsDelimiter(char16_t c, const char16_t* delimiters) {
    for (const char16_t* d = delimiters; *d != 0; ++d) {
        if (*d == c)
            return true;
    }
    return false;
}

void TakePiece(Ze_WString piece, const std::function<void(const Ze_WString&, const Ze_WString&)>& take) {
    piece.Trim();
    if (piece.IsEmpty())
        return;
    const int equals = piece.Find(u'=');
    // "a=b=c" gives "a" and "b=c"; "=x" has its '=' at 0 and is passed whole as a name.
    if (equals > 0) {
        Ze_WString name = piece.Left(equals);
        name.Trim();
        take(name, piece.Mid(equals + 1));
    } else {
        take(piece, Ze_WString());
    }
}

}  // namespace

void SplitPairs(const Ze_WString& text, const char16_t* delimiters,
                const std::function<void(const Ze_WString&, const Ze_WString&)>& take) {
    const int n = text.GetLength();
    int start = 0;
    for (int i = 0; i <= n; ++i) {
        // The turn at i == n closes the last piece; testing it first keeps text[n] from being
        // read.
        if (i == n || IsDelimiter(text[i], delimiters)) {
            if (i > start)
                TakePiece(text.Mid(start, i - start), take);
            start = i + 1;
        }
    }
}

}  // namespace ze_http
