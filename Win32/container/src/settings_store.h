// The program's settings as the containers read and write them: text
// values in sections below a root key of the current user's registry. A
// small reader and writer so that the container's GetReg and SetReg stay
// one line of policy each.
#pragma once

#include "ze_string.h"

namespace ze_win32 {

// The text stored under name in root\section; empty when there is none.
Ze_WString ReadSetting(const Ze_WString& root, const Ze_WString& section, const Ze_WString& name);
// The text stored under name in root itself, outside every section;
// empty when there is none.
Ze_WString ReadProgramValue(const Ze_WString& root, const Ze_WString& name);
// Stores value under name in root\section; true when it was stored.
bool WriteSetting(const Ze_WString& root, const Ze_WString& section, const Ze_WString& name, const Ze_WString& value);
// True for the values that configure the program itself (start URL,
// resources, component and script folders), which a form's script must
// not rewrite.
bool IsProgramSetting(const Ze_WString& name);

}  // namespace ze_win32
