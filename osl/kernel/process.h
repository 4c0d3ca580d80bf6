// Processes: starting a program, waiting for it and reading its exit code.
//
// A program is started directly with its argument list (never through a
// shell). Which program runs:
// - a name without a separator is looked for in the directory of the
//   running program, then in the device root;
// - a name with a separator ('\' or '/') is a device path (see
//   osl/files/device_path.h), so only programs below the device root run.
// A program that cannot be found or started fails at once with the error
// set (ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED ...).
#pragma once

#include <string>
#include <vector>

#include "osl/kernel/thread.h"  // STILL_ACTIVE

namespace osl {

struct STARTUPINFOW {
    DWORD cb = 0;
};

struct PROCESS_INFORMATION {
    HANDLE hProcess = nullptr;
    HANDLE hThread = nullptr;  // a second handle to the process (no separate thread object)
    DWORD dwProcessId = 0;
    DWORD dwThreadId = 0;
};

// Starts the program named by the command line's first argument. The
// command line is split into arguments: blanks and tabs separate, double
// quotes group (and are removed), 2n backslashes before a quote become n
// and the quote groups, 2n+1 become n and a literal quote; other
// backslashes stay as they are.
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

// Splits a command line as CreateProcessW does.
std::vector<std::u16string> SplitCommandLine(LPCWSTR commandLine);

// STILL_ACTIVE while the process runs; then its exit code, or 128 plus the
// signal number when a signal ended it.
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);

}  // namespace osl
