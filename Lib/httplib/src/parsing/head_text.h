// Splitting a received head into its first line and header block, and the
// block into header lines. Shared by the response and request parsers.
// Backslashes are ordinary characters.
#pragma once

#include <functional>

#include "ze_string.h"

namespace ze_http {

struct HeadParts {
    Ze_WString firstLine;   // without its CR LF; empty when no LF arrived
    bool complete = false;  // an empty line closes the block
    Ze_WString block;       // the header lines and the empty line (only when complete)
    long length = 0;        // bytes the head takes: past the empty line, else past the first LF
};

// Text of the process code page, length bytes (NULs included).
HeadParts SplitHead(const char* text, long length);

// Calls take(name, value) for every line of block that has a ':' after its
// first character; one blank after the colon is dropped.
void ForEachHeaderLine(const Ze_WString& block, const std::function<void(const Ze_WString&, const Ze_WString&)>& take);

}  // namespace ze_http
