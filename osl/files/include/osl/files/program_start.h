// Starting programs by the names the system gives them. Which program runs:
// - a name without a separator is looked for in the directory of the
//   running program, then in the device root;
// - a name with a separator ('\' or '/') is a device path (see
//   osl/files/device_path.h), so only programs below the device root run.
// A program that cannot be found or started fails at once with the error
// set (ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED ...).
#pragma once

#include <string>
#include <vector>

#include "osl/kernel/process.h"

namespace osl {

// Starts the program named by the command line's first argument; the
// command line is split as SplitCommandLine does.
//
// applicationName, when given, names the program and the whole command
// line becomes its arguments (the first being the name the program sees).
// Security attributes, handle inheritance, creation flags and the startup
// information are ignored; an environment block or a current directory
// is not supported (ERROR_NOT_SUPPORTED). Both handles in info must be
// closed.
BOOL CreateProcessW(LPCWSTR applicationName, LPCWSTR commandLine, void* processSecurity, void* threadSecurity,
                    BOOL inheritHandles, DWORD creationFlags, void* environment, LPCWSTR currentDirectory,
                    const STARTUPINFOW* startupInfo, PROCESS_INFORMATION* info);

// The same from an argument list whose first entry names the program.
BOOL CreateProcessFromArgs(const std::vector<std::u16string>& arguments, PROCESS_INFORMATION* info);

}  // namespace osl
