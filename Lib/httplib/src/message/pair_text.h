// Splitting "name=value" texts (query strings, form bodies, cookie strings)
// into trimmed pairs. Backslashes are ordinary characters: nothing is
// stripped from what the peer or the caller wrote.
#pragma once

#include <functional>

#include "ze_string.h"

namespace ze_http {

// Calls take(name, value) for each piece of text split at any character of
// delimiters, trimmed; a piece with '=' after its first character splits
// there (name trimmed), any other non-empty piece is a name alone.
void SplitPairs(const Ze_WString& text, const char16_t* delimiters,
                const std::function<void(const Ze_WString&, const Ze_WString&)>& take);

}  // namespace ze_http
