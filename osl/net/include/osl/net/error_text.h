// English texts of every error number this layer leaves in the last error:
// the kernel's (osl/kernel/error_text.h) and the socket numbers of
// osl/net/winsock.h. It sits in the network area, the one area that knows both.
#pragma once

#include <string>

#include "osl/types.h"

namespace osl {

// One sentence without a line break; empty for a number without a text.
std::u16string SystemErrorText(DWORD code);

}  // namespace osl
