// English texts of the error numbers this layer leaves in the last error:
// the kernel, file and module numbers of osl/kernel/event_errors.h and the
// socket numbers of osl/net/winsock.h.
#pragma once

#include <string>

#include "osl/types.h"

namespace osl {

// One sentence without a line break; empty for a number without a text.
std::u16string SystemErrorText(DWORD code);

}  // namespace osl
