// The registry calls of the platform, passed to the process's store.
#include "osl/registry/registry.h"

#include "osl/registry/registry_batch.h"

#include "registry_store_internal.h"

namespace osl {

// Forwards the registry calls to the process's one RegistryStore, which does the locking, handle
// lookup and file work, and hands its answer back unchanged. Arguments the store has no use for
// are either left unnamed and ignored or, in the reading and listing calls, refused with
// ERROR_INVALID_PARAMETER when they are not null. Opening and creating share one store call and
// differ in a flag.
LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, HKEY* result) {
    return RegistryStore::Instance().Open(key, subKey, false, result, nullptr);
}

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, void*, HKEY* result, DWORD* disposition) {
    // With true the store adds the missing keys of the path instead of answering
    // ERROR_FILE_NOT_FOUND.
    return RegistryStore::Instance().Open(key, subKey, true, result, disposition);
}

LONG RegCloseKey(HKEY key) {
    return RegistryStore::Instance().Close(key);
}

LONG RegQueryValueExW(HKEY key, LPCWSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size) {
    if (reserved != nullptr)
        return ERROR_INVALID_PARAMETER;
    return RegistryStore::Instance().QueryValue(key, name, type, data, size);
}

LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    return RegistryStore::Instance().SetValue(key, name, type, data, size);
}

LONG RegDeleteValueW(HKEY key, LPCWSTR name) {
    return RegistryStore::Instance().DeleteValue(key, name);
}

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
    return RegistryStore::Instance().DeleteKey(key, subKey);
}

LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD* reserved, LPWSTR keyClass,
                   DWORD* classLength, void* lastWriteTime) {
    // The store keeps no class or write time, so a caller asking for them is refused rather than
    // left with buffers that were never filled.
    if (reserved != nullptr || keyClass != nullptr || classLength != nullptr || lastWriteTime != nullptr)
        return ERROR_INVALID_PARAMETER;
    return RegistryStore::Instance().EnumKey(key, index, name, nameLength);
}

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD* reserved, DWORD* type, BYTE* data,
                   DWORD* size) {
    if (reserved != nullptr)
        return ERROR_INVALID_PARAMETER;
    return RegistryStore::Instance().EnumValue(key, index, name, nameLength, type, data, size);
}

LONG RegSetValues(const std::vector<RegistryValueWrite>& writes, ExistingRegistryValue existing) {
    return RegistryStore::Instance().SetValues(writes, existing);
}

}  // namespace osl
