// The file a module name stands for, and the check that a module name is a
// plain file name.
#pragma once

#include "ze_string.h"

namespace ze_frame {

// The extension a module name without a dot gets on this platform.
inline constexpr char16_t kModuleExtension[] = u".so";

// dir, a separator when dir does not already end in one, the name, and the
// extension when the name holds no dot. An empty dir gives the name alone.
Ze_WString ModuleFilePath(const char16_t* dir, const char16_t* name);

// True for a non-empty name without a path separator and without "..".
bool IsPlainModuleName(const char16_t* name);

}  // namespace ze_frame
