// The current user's registry: keys below HKEY_CURRENT_USER holding string
// and 32-bit number values, opened, read, written, listed and deleted the
// way the system's code expects of its platform.
//
// The whole registry lives in one text file below the device root
// (osl/registry/registry_text.h gives its form). Opening a key reads the
// file again; every change is written back whole through a temporary file
// and a rename, and a change whose write fails is not kept, so memory and
// file never disagree. A file that cannot be read whole (damaged lines,
// no read permission) is renamed to "registry.txt.damaged" before the
// first write replaces it, so nothing in it is lost. Key and value names compare without regard to
// letter case and keep the case they were created with. One lock guards
// the whole registry, so any thread may call any function.
//
// Every function answers ERROR_SUCCESS or an error number; none sets the
// last error.
#pragma once

#include <cstddef>
#include <cstdint>

#include "osl/kernel/event_errors.h"
#include "osl/types.h"

namespace osl {

struct HKEY__;
using HKEY = HKEY__*;

// The one predefined root. Handles of opened keys are other values, never
// reused, so a closed handle is refused with ERROR_INVALID_HANDLE.
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t{0x80000001});

// Value kinds kept by the registry.
inline constexpr DWORD REG_SZ = 1;     // UTF-16 text with its terminator
inline constexpr DWORD REG_DWORD = 4;  // 32-bit number, 4 bytes

// Access rights are accepted and not checked: the user owns the registry.
using REGSAM = DWORD;
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// What RegCreateKeyExW found.
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Registry answers beyond the kernel's numbers.
inline constexpr DWORD ERROR_BAD_FORMAT = 11;  // for callers that refuse a value of the wrong kind
inline constexpr DWORD ERROR_MORE_DATA = 234;
inline constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
inline constexpr DWORD ERROR_KEY_DELETED = 1018;

// Keys may nest this deep below the root; deeper paths are refused with
// ERROR_INVALID_PARAMETER.
inline constexpr std::size_t REG_MAX_KEY_DEPTH = 512;

// Opens the existing key subKey below key ("a\b\c"; null or empty opens key
// again). ERROR_FILE_NOT_FOUND when it does not exist.
LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, HKEY* result);

// Opens subKey below key, creating it and any missing keys on its path.
// disposition (may be null) tells which happened. The class, options and
// security arguments are ignored.
LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options, REGSAM access,
                     void* security, HKEY* result, DWORD* disposition);

LONG RegCloseKey(HKEY key);

// Reads the value name (null or empty: the key's unnamed value). type and
// size may be null when not wanted; with data null only the kind and size
// are answered. ERROR_MORE_DATA (size set to the size needed) when *size is
// too small; text comes with its terminator.
LONG RegQueryValueExW(HKEY key, LPCWSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);

// Writes the value name. REG_SZ takes UTF-16 text (an even size; a closing
// terminator is not part of the text), REG_DWORD exactly 4 bytes; other
// kinds are refused with ERROR_INVALID_PARAMETER.
LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);

LONG RegDeleteValueW(HKEY key, LPCWSTR name);

// Deletes subKey of key with everything below it. Handles open on a deleted
// key answer ERROR_KEY_DELETED.
LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey);

// The index-th subkey of key in name order ignoring case, or
// ERROR_NO_MORE_ITEMS. *nameLength is the room of name in characters
// counting the terminator; on return the length without it. The class and
// time arguments must be null.
LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD* reserved, LPWSTR keyClass,
                   DWORD* classLength, void* lastWriteTime);

// The index-th value of key in the order of creation: its name as for
// RegEnumKeyExW, then kind and data as for RegQueryValueExW.
LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD* reserved, DWORD* type, BYTE* data,
                   DWORD* size);

// Removes the temporary files that writers of the registry file left
// beside it when they were killed before their rename (only files named as
// its rewriting names them, last written before this call and held by no
// live writer). A program calls it once at start, before it writes the
// registry itself. The number removed.
std::size_t RemoveLeftRegistryTemporaries();

}  // namespace osl
