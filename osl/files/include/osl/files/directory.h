// Directories named by device paths (see device_path.h), and directory
// searches.
#pragma once

#include "osl/files/file_time.h"
#include "osl/kernel/event.h"

namespace osl {

inline constexpr int MAX_PATH = 260;

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes = 0;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh = 0;
    DWORD nFileSizeLow = 0;
    WCHAR cFileName[MAX_PATH] = {};
};

// Creates one directory (its parent must exist: else ERROR_PATH_NOT_FOUND;
// ERROR_ALREADY_EXISTS when the name is taken). The security argument is
// ignored.
BOOL CreateDirectoryW(LPCWSTR path, void* security);

// Removes an empty directory (ERROR_DIR_NOT_EMPTY otherwise; the device
// root itself cannot be removed). A symbolic link is not followed
// (ERROR_DIRECTORY).
BOOL RemoveDirectoryW(LPCWSTR path);

// Starts a search for the entries matching the last component of the
// pattern: "*" stands for any run of characters and "?" for one, letter
// case is ignored, "*.*" matches every name and a pattern ending in "."
// also matches names without an extension. "." and ".." are not listed;
// entries come in name order. Host names that are not valid UTF-8, or that
// are MAX_PATH units long or longer, cannot be named and are left out, as
// are symbolic links that dangle or lead outside the device root. A
// pattern without wildcards finds the one entry it names. The first match
// goes into data; the search handle is closed with FindClose. INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND
// when nothing matches, ERROR_PATH_NOT_FOUND when the directory is missing.
HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data);

// The next match; FALSE with ERROR_NO_MORE_FILES after the last.
BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW* data);

BOOL FindClose(HANDLE search);

}  // namespace osl
