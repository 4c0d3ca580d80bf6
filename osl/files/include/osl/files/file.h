// Files named by device paths (see device_path.h).
//
// Sharing is kept as the platform does it, among the handles of this
// process: an open is refused with ERROR_SHARING_VIOLATION when it asks for
// access that an open handle of the same file does not share, or shares
// less than an open handle already uses. Other processes are not seen.
#pragma once

#include "osl/files/file_time.h"
#include "osl/kernel/event.h"

namespace osl {

inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;

inline constexpr DWORD FILE_SHARE_READ = 0x1;
inline constexpr DWORD FILE_SHARE_WRITE = 0x2;

// Creation dispositions.
inline constexpr DWORD CREATE_NEW = 1;     // fails with ERROR_FILE_EXISTS when the file exists
inline constexpr DWORD CREATE_ALWAYS = 2;  // creates or truncates
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;        // opens or creates
inline constexpr DWORD TRUNCATE_EXISTING = 5;  // needs GENERIC_WRITE

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
// CreateFileW: a symbolic link in the last component is never followed;
// opening one fails (ERROR_INVALID_NAME).
inline constexpr DWORD FILE_FLAG_OPEN_REPARSE_POINT = 0x00200000;

inline constexpr DWORD FILE_BEGIN = 0;
inline constexpr DWORD FILE_CURRENT = 1;
inline constexpr DWORD FILE_END = 2;
inline constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
inline constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;

// Opens or creates a file. The position starts at the beginning in every
// mode. CREATE_ALWAYS and OPEN_ALWAYS set the last error to
// ERROR_ALREADY_EXISTS when the file was there, else to 0. A directory
// cannot be opened (ERROR_ACCESS_DENIED). Security, attributes (but
// FILE_FLAG_OPEN_REPARSE_POINT) and the template are ignored. INVALID_HANDLE_VALUE with the error on failure.
HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD shareMode, void* security, DWORD creation,
                   DWORD flagsAndAttributes, HANDLE templateFile);

// Reads up to toRead bytes (fewer only at the end of the file); the
// overlapped argument must be null.
BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read, void* overlapped);
// Writes all bytes at the current position.
BOOL WriteFile(HANDLE file, const void* data, DWORD toWrite, DWORD* written, void* overlapped);
// Forces written data to the storage.
BOOL FlushFileBuffers(HANDLE file);

// Moves the position; distanceHigh, when given, holds the upper 32 bits of
// a 64-bit signed distance on entry and of the new position on return.
// Answers the lower 32 bits of the new position, or INVALID_SET_FILE_POINTER
// with the error (ERROR_NEGATIVE_SEEK before the start).
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod);

// The size's lower 32 bits (upper ones into sizeHigh when given), or
// INVALID_FILE_SIZE with the error.
DWORD GetFileSize(HANDLE file, DWORD* sizeHigh);

// Creation (the birth time where the host keeps one, else the last status
// change), last access and last write time, in UTC; null outputs are
// skipped.
BOOL GetFileTime(HANDLE file, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite);

// Deletes a file (not a directory: ERROR_ACCESS_DENIED). A symbolic link
// is deleted itself, never what it names.
BOOL DeleteFileW(LPCWSTR path);

// Renames or moves a file or a directory; fails with ERROR_ALREADY_EXISTS
// when the destination exists. A symbolic link, at either end, is moved or
// replaced itself.
BOOL MoveFileW(LPCWSTR from, LPCWSTR to);

// MoveFileExW: an existing destination file is replaced in one step, so
// that a file written under a temporary name can be put into place without
// a moment in which neither version exists. A directory is never replaced
// (ERROR_ACCESS_DENIED).
inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;

// Flags: 0 or MOVEFILE_REPLACE_EXISTING (others: ERROR_INVALID_PARAMETER).
BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags);

// FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_READONLY or FILE_ATTRIBUTE_NORMAL;
// INVALID_FILE_ATTRIBUTES with the error when the path does not exist.
DWORD GetFileAttributesW(LPCWSTR path);

}  // namespace osl
