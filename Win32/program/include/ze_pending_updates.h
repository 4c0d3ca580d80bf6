// Pending updates: files the last run left in the ExecPath folder under a
// name that starts with '_', put into place before any of the system's
// libraries is loaded. Each is renamed over its destination in one step,
// so an old file is only ever replaced by the new one, never lost first.
#pragma once

#include "osl/ui/window.h"
#include "ze_program_profile.h"

// Moves every pending update of the ExecPath folder into place: a name
// ending in "dll" (any case) goes to "\Windows\", anything else stays in
// the ExecPath folder, without its leading '_'. Folders and other entries
// that are not plain files are left alone. A move that fails shows the
// "MoveFile Error" box (owner: owner) and the others go on. ExecPath that
// is missing, not text or longer than 127 bytes installs nothing. Returns
// how many files were moved.
int InstallPendingUpdates(const Ze_ProgramProfile& profile, osl::HWND owner = nullptr);
