// Processes: starting a host program, waiting for it and reading its exit
// code. A program is started directly with its argument list, never through
// a shell. Which program a name of the system means is decided above the
// kernel, where device paths are known (osl/files/program_start.h).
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

// Splits a command line into arguments: blanks and tabs separate, double
// quotes group (and are removed), 2n backslashes before a quote become n
// and the quote groups, 2n+1 become n and a literal quote; other
// backslashes stay as they are.
std::vector<std::u16string> SplitCommandLine(LPCWSTR commandLine);

// Starts the host program at hostPath with hostArguments (the first being
// the name the program sees) and fills info, whose two handles must be
// closed. 0 when it started; otherwise the errno that refused the start
// (ENOMEM when no handle could be issued), with info untouched and the last
// error not set.
int StartHostProgram(const std::string& hostPath, const std::vector<std::string>& hostArguments,
                     PROCESS_INFORMATION* info);

// STILL_ACTIVE while the process runs; then its exit code, or 128 plus the
// signal number when a signal ended it.
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);

}  // namespace osl
