// The first steps of the program's start-up, those that come before the
// platform library is asked for anything: pending updates are installed,
// the first-run values written, the command line read and the settings
// resolved, in that order. The order matters: updates land before any of
// the system's libraries is loaded by name, and the first-run values are
// written (always into the section "Demo") before anything is read, so
// even the first start reads them.
#pragma once

#include "osl/ui/window.h"
#include "ze_program_settings.h"

// Runs the steps for commandLine; boxes (a failed update) are owned by
// owner.
Ze_StartSettings ReadProgramStart(const Ze_ProgramProfile& profile, const char16_t* commandLine,
                                  osl::HWND owner = nullptr);
