// Backslash escapes of message arguments in the text forms of a result.
#pragma once

#include "ze_string.h"

namespace ze_messages {

enum class LineBreaks { Keep, Escape };

// The text with each backslash doubled and each double quote written as a
// backslash and a quote; with LineBreaks::Escape also CR and LF as \r and \n,
// so that the text stays on one line.
Ze_WString EscapeArgument(const Ze_WString& text, LineBreaks breaks);

}  // namespace ze_messages
