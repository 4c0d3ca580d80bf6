// The walk that turns host names below the device root into one host path
// without ever leaving the root, symbolic links included.
//
// Kept apart from device_path.cpp (which splits device paths and finds the
// root) so that the rule for links lives in one place: every file
// operation of the area reaches the host through this walk.
#pragma once

#include <string>
#include <vector>

#include "osl/files/device_path.h"

namespace osl {

// The host path of components (host names, in order) below root. Each
// existing component is looked up as FindEntryIgnoringCase does; a
// symbolic link is replaced by its target and the walk goes on from there,
// so the answer holds no link except, with FinalLink::keep, the last
// component. ".." goes up one level. A missing component is taken as
// given. Refused with ERROR_ACCESS_DENIED when a link (or "..") leads
// above root, ERROR_INVALID_NAME when links nest too deep.
DWORD WalkBelowRoot(const std::string& root, const std::vector<std::string>& components, FinalLink finalLink,
                    std::string& hostPath);

}  // namespace osl
