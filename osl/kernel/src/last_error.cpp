// The last error, kept per thread in a thread-local value.
#include "osl/kernel/last_error.h"

namespace osl {
namespace {
thread_local DWORD t_lastError = 0;
}

DWORD GetLastError() {
    return t_lastError;
}

void SetLastError(DWORD code) {
    t_lastError = code;
}

}  // namespace osl
