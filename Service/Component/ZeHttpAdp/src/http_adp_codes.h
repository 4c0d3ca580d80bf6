// The result codes the HTTP adapter raises (texts in the class library's
// message tables): the shared network adapter codes and a missing file.
#pragma once

#include "ze_adapter_codes.h"

inline constexpr int ze_ErrFileNotFound = static_cast<int>(0x83b04002);
