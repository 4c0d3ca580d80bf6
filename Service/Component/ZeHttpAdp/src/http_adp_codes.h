// The result codes the HTTP adapter raises (texts in the class library's
// message tables): the shared network adapter codes, a missing file, and
// replies refused for their size (a head or reply frame over its cap,
// content that expands past the cap).
#pragma once

#include "ze_adapter_codes.h"

inline constexpr int ze_ErrFileNotFound = static_cast<int>(0x83b04002);
inline constexpr int ze_ErrReplyTooLarge = static_cast<int>(0x83b04020);
inline constexpr int ze_ErrReplyExpandsTooLarge = static_cast<int>(0x83b04022);
