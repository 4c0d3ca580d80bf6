// Host error numbers (errno) turned into the platform's error numbers.
#pragma once

#include <string>

#include "osl/types.h"

namespace osl {

// The error for errno err from a call on hostPath. A missing entry is
// ERROR_FILE_NOT_FOUND when its directory exists, else ERROR_PATH_NOT_FOUND.
DWORD FileErrorFromErrno(int err, const std::string& hostPath);

// Sets the last error to FileErrorFromErrno and answers FALSE.
BOOL FailWithErrno(int err, const std::string& hostPath);

}  // namespace osl
