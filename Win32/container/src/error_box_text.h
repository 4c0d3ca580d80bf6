// The text of the error box: a report's own text, or the program's text
// for the first error code of the report, filled with the code's first
// argument. Kept apart from the box so the choice of text can be tested
// without a display.
#pragma once

#include <functional>

#include "ze_result.h"
#include "ze_string.h"

namespace ze_win32 {

// A string of the current resource source by id; empty when it has none.
using StringLoader = std::function<Ze_WString(unsigned id)>;

// The string id the box takes for an error code.
unsigned ErrorStringId(int code);

// The program's own text for a string id: "%s" (the argument alone) for a
// server's error, "&" (keep the report's text) for the others.
Ze_WString OwnErrorString(unsigned id);

// The resource text with its first "%s" replaced by argument; every other
// character, "%" included, stays as it is.
Ze_WString FillFirstPlaceholder(const Ze_WString& text, const Ze_WString& argument);

// What the error box shows for a report whose own text is reportText and
// whose first error message is first (null: none). The loader's text
// comes first, then the program's own; in trace mode the report's text
// stays in front of the filled text.
Ze_WString ErrorBoxText(const Ze_WString& reportText, const Ze_Message* first, bool traceMode,
                        const StringLoader& loader);

}  // namespace ze_win32
