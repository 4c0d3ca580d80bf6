// Device paths confined to one sandbox folder below the device root.
//
// A caller that hands paths from outside input to the file functions (a
// form script's file object) names every path relative to its sandbox
// folder: "\a.txt", "a.txt" and "/a.txt" all mean the sandbox's "a.txt",
// and "/etc/passwd" is the sandbox's "etc/passwd". The answer is the
// device path of that entry, with the symbolic links inside the sandbox
// already followed, so that the file functions meet no link on the way.
// Refused: any ".." component (ERROR_ACCESS_DENIED), drive ("c:\x") and
// network ("\\srv\x") forms (ERROR_INVALID_NAME), and a link whose target
// lies outside the sandbox, even when it stays below the device root
// (ERROR_ACCESS_DENIED).
#pragma once

#include <string>
#include <string_view>

#include "osl/files/device_path.h"

namespace osl {

// The device path of path inside the sandbox folder (itself a device path,
// e.g. "\Sandbox"; it need not exist yet). With FinalLink::keep a link in
// the last component is kept as the entry to work on (deleting, renaming).
// ERROR_SUCCESS, or the error that refuses the path.
DWORD ConfineToSandbox(std::u16string_view sandbox, std::u16string_view path, std::u16string& devicePath,
                       FinalLink finalLink = FinalLink::follow);

}  // namespace osl
