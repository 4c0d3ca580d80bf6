// The calling thread's last error code.
#pragma once

#include "osl/types.h"

namespace osl {

DWORD GetLastError();
void SetLastError(DWORD code);

}  // namespace osl
