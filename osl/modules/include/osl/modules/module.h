// Loading shared libraries (plug-ins) at run time.
//
// Library paths are host paths ("\" and "/" both separate); a name without
// a separator is looked for on the host's library search path. When the
// file does not exist with the exact name given, the entry of its
// directory whose name matches without regard to letter case is loaded.
// Libraries load with all symbols bound at once and their symbols kept to
// themselves.
#pragma once

#include <string>

#include "osl/types.h"

namespace osl {

using HMODULE = HINSTANCE;
using FARPROC = void*;

// The library's handle, or null with the error set (ERROR_MOD_NOT_FOUND
// when the file is missing, ERROR_BAD_EXE_FORMAT when it cannot be loaded)
// and the host's reason kept for GetModuleErrorText. Each successful load
// must be matched by one FreeLibrary.
HMODULE LoadLibraryW(LPCWSTR path);

// The address of an exported symbol, or null with ERROR_PROC_NOT_FOUND
// (ERROR_INVALID_HANDLE for a handle that names no loaded library).
FARPROC GetProcAddressW(HMODULE module, LPCWSTR name);
FARPROC GetProcAddress(HMODULE module, const char* name);

// Drops one load of the library; the last one unloads it.
BOOL FreeLibrary(HMODULE module);

// The host's text for the last failed load or symbol look-up of the
// calling thread (empty when none failed yet).
std::string GetModuleErrorText();

}  // namespace osl
