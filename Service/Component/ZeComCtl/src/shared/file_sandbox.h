// Where the file object and the file dialog may reach, and how much one read
// may take. Both are settings, read each time they are needed:
//   ZE_FILE_SANDBOX     the device path of the folder that scripts' file
//                       paths are taken inside (default "\Sandbox")
//   ZE_FILE_READ_LIMIT  the most bytes one Read or ReadBinary takes
//                       (default 16 MB)
#pragma once

#include "ze_string.h"

// The sandbox folder as a device path.
Ze_WString ZeFileSandboxFolder();

// The read limit in bytes, at least 0.
long ZeFileReadLimit();
