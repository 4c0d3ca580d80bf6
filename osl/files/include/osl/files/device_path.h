// Device paths: the file system the system sees.
//
// The system names files with device paths such as "\Temp\x.txt". All of
// them live below one host directory, the device root: the environment
// variable ZE_DEVICE_ROOT names it, and without it the root is the folder
// "device" in the current directory. The root is created when it is first
// needed.
//
// Both "\" and "/" separate components; a path is always taken from the
// root, with or without a leading separator. A component that does not
// exist with the exact letter case given is looked up without regard to
// case (the first match in name order wins), so "\TEMP\X.TXT" finds
// "Temp/x.txt". A path may never leave the root: ".." above the root is
// refused with ERROR_ACCESS_DENIED; drive ("c:\...") and network
// ("\\server\...") forms are refused with ERROR_INVALID_NAME.
//
// Symbolic links below the root are followed only while they stay inside
// it: a link whose target (absolute, or relative with "..") lies outside
// the root makes every operation on a path through it fail with
// ERROR_ACCESS_DENIED, as ".." above the root does; a dangling link is
// judged by where its target would be. Links inside the root keep working.
// The check is made when the path is resolved, just before the host call.
#pragma once

#include <string>

#include "osl/types.h"

namespace osl {

// The host directory below which device paths live.
std::string GetDeviceRoot();

// Why nothing can be written below the device root (it could not be made,
// it is no folder, the file system is read-only, the user may not write
// there), naming the folder and the host's reason; empty when it can be
// written.
std::string DeviceRootWriteProblem();

// What resolution does with a symbolic link in the last component: follow
// it (opening, listing, attributes), or keep it as the entry to work on
// (deleting, renaming: a link is removed or moved, never what it names).
enum class FinalLink { follow, keep };

// The host path of a device path, resolved component by component as far
// as the components exist, links included (see above). ERROR_SUCCESS, or
// the error that refuses the path (the last error is not touched).
DWORD ResolveDevicePath(LPCWSTR devicePath, std::string& hostPath, FinalLink finalLink = FinalLink::follow);

// The entry of the host directory whose name equals name without regard to
// case (the exact name when it exists); empty when there is none.
std::string FindEntryIgnoringCase(const std::string& directory, const std::string& name);

}  // namespace osl
