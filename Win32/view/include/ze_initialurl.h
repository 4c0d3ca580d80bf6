// The URL the main view requests for the application's initial URL. A text
// may carry an expression ("script:..." or "expr:..." in any case, or a
// call such as "f(x)") whose text value is the URL to open.
#pragma once

#include "ze_string.h"

class Ze_Context;

// The URL to request: the value of the text's expression when it names one
// and the value is neither empty nor null, else the text itself. A bare
// "script:" or "expr:" with nothing after it is no expression.
Ze_WString Ze_ResolveInitialUrl(const Ze_WString& text, Ze_Context* context);
