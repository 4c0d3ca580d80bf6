// What a form's script may start on the host: read once by the program
// from values of its own settings key, where no script's SetReg can write
// (SetReg only reaches the sections below that key). Without the values
// nothing may be started.
#pragma once

#include "ze_win32shell.h"

// The program that shell opens (ExecShell, ExecBrowser) are handed to as
// one argument when they are allowed.
inline constexpr char16_t ZE_SHELL_OPENER[] = u"/usr/bin/xdg-open";

// Fills the shell's allowedPrograms from the value "AllowedPrograms" (full
// paths separated by ';') and its urlOpener from "ShellOpen" ("1": the
// shell opener; anything else: none).
void Ze_ReadLaunchPolicy(Ze_Win32Shell& shell);
// Opens a link of the program's own windows (the About box's) through the
// shell's opener when the policy allows shell opens; only http and https
// links are handed over. True when the opener was started.
bool Ze_OpenWebLink(const Ze_Win32Shell& shell, const Ze_WString& url);
