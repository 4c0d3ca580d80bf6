// Attributes and times of a host file as the platform reports them.
#pragma once

#include <sys/stat.h>

#include "osl/files/file_time.h"

namespace osl {

DWORD FileAttributesOf(const struct stat& st);

// Birth time where the host file system keeps one (fd, or path when fd is
// negative), else the last status change.
FILETIME CreationTimeOf(int fd, const char* hostPath, const struct stat& st);
FILETIME LastAccessTimeOf(const struct stat& st);
FILETIME LastWriteTimeOf(const struct stat& st);

}  // namespace osl
