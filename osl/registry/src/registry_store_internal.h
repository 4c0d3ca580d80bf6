// The process's registry: the tree read from the registry file, the keys
// that handles name, and the one lock that guards both. It is one object
// for the process, as the platform's registry is one for the user; the
// functions of osl/registry/registry.h are thin calls into it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "osl/kernel/annotated_mutex.h"
#include "osl/registry/registry.h"
#include "osl/registry/registry_batch.h"
#include "osl/registry/registry_tree.h"

namespace osl {

// The host file that holds the registry: "registry.txt" in the device root.
std::string RegistryFilePath();
// Where a registry file that could not be read whole is kept before the
// first write replaces it: "registry.txt.damaged" beside it (an older one
// there is replaced).
std::string DamagedRegistryFilePath();

class RegistryStore {
public:
    static RegistryStore& Instance();

    // Reads the registry file again, then opens (or with create, makes) the
    // key subKey below key.
    LONG Open(HKEY key, LPCWSTR subKey, bool create, HKEY* result, DWORD* disposition);
    LONG Close(HKEY key);

    LONG QueryValue(HKEY key, LPCWSTR name, DWORD* type, BYTE* data, DWORD* size);
    LONG SetValue(HKEY key, LPCWSTR name, DWORD type, const BYTE* data, DWORD size);
    LONG DeleteValue(HKEY key, LPCWSTR name);
    LONG DeleteKey(HKEY key, LPCWSTR subKey);
    LONG EnumKey(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength);
    LONG EnumValue(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD* type, BYTE* data, DWORD* size);
    // Reads the registry file again and writes the values in one rewrite.
    LONG SetValues(const std::vector<RegistryValueWrite>& writes, ExistingRegistryValue existing);

private:
    using KeyPath = std::vector<std::u16string>;

    void Load() ZE_REQUIRES(mutex_);
    // Moves a file that Load could not read whole out of the way, once.
    void KeepFileAside() ZE_REQUIRES(mutex_);
    // Applies change to a copy of the tree and writes the copy to the file;
    // only a written copy replaces the tree.
    template <class Change>
    LONG Rewrite(Change&& change) ZE_REQUIRES(mutex_);

    // The path a handle names; false (error set) for an unknown handle.
    bool PathOf(HKEY key, KeyPath& path, LONG& error) ZE_REQUIRES(mutex_);
    // The key a handle names; null (error set) when unknown or deleted.
    const RegistryKey* KeyOf(HKEY key, LONG& error) ZE_REQUIRES(mutex_);

    Mutex mutex_;
    RegistryKey root_ ZE_GUARDED_BY(mutex_);
    std::unordered_map<std::uintptr_t, KeyPath> handles_ ZE_GUARDED_BY(mutex_);
    std::uintptr_t nextHandle_ ZE_GUARDED_BY(mutex_) = 0x20000;
    // The file on disk holds lines or bytes that Load could not read.
    bool keepFileAside_ ZE_GUARDED_BY(mutex_) = false;
};

}  // namespace osl
