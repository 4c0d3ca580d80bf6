// The first steps of the program's start-up, those that come before the
// platform library is asked for anything: temporary files that killed runs
// left beside the settings are removed, pending updates are installed, the
// first-run values written, the command line read and the settings
// resolved, in that order. The order matters: updates land before any of
// the system's libraries is loaded by name, and the first-run values are
// written (always into the section "Demo") before anything is read, so
// even the first start reads them.
#pragma once

#include <string>
#include <vector>

#include "osl/ui/window.h"
#include "ze_program_settings.h"

// Runs the steps for the process's arguments (already split, each one
// token); boxes (a failed update) are owned by owner.
Ze_StartSettings ReadProgramStart(const Ze_ProgramProfile& profile, const std::vector<std::u16string>& arguments,
                                  osl::HWND owner = nullptr);
// The same for a command line given as one text.
Ze_StartSettings ReadProgramStart(const Ze_ProgramProfile& profile, const char16_t* commandLine,
                                  osl::HWND owner = nullptr);
