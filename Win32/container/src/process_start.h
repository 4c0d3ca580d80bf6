// Starting host programs for a form's script: directly with an argument
// list, never through a shell, and only programs the program allows.
#pragma once

#include <vector>

#include "ze_string.h"

namespace ze_win32 {

// True when program is among allowed (exact path).
bool IsAllowedProgram(const std::vector<Ze_WString>& allowed, const Ze_WString& program);
// Starts program with arguments when program is among allowed; does not
// wait. True when it started.
bool StartAllowedProgram(const std::vector<Ze_WString>& allowed, const Ze_WString& program,
                         const std::vector<Ze_WString>& arguments);

}  // namespace ze_win32
