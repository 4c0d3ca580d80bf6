// Loads libraries with dlopen by case-insensitive file name and counts each
// load, so that a stale or foreign handle never reaches dlclose.
#include "osl/modules/module.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <map>

#include "osl/files/device_path.h"
#include "osl/files/path_text.h"
#include "osl/kernel/annotated_mutex.h"
#include "osl/kernel/event_errors.h"
#include "osl/kernel/last_error.h"

namespace osl {
namespace {

thread_local std::string t_errorText;

// Loads made through LoadLibraryW and not yet freed, per library handle, so
// that a stale handle is refused instead of reaching the host's loader.
class LoadedLibraries {
public:
    void add(void* handle) {
        MutexLock lock(mutex_);
        ++loads_[handle];
    }
    bool contains(void* handle) {
        MutexLock lock(mutex_);
        return loads_.count(handle) != 0;
    }
    // Drops one load; false when the handle was not loaded.
    bool release(void* handle) {
        MutexLock lock(mutex_);
        auto it = loads_.find(handle);
        if (it == loads_.end())
            return false;
        if (--it->second == 0)
            loads_.erase(it);
        ::dlclose(handle);
        return true;
    }

private:
    Mutex mutex_;
    std::map<void*, int> loads_ ZE_GUARDED_BY(mutex_);
};

// The table outlives every static object: objects made before its first
// use (a process-wide manager holding plug-in libraries, say) free their
// libraries from their destructors at exit, after it would otherwise be gone.
LoadedLibraries& loadedLibraries() {
    union Immortal {
        Immortal() : table() {}
        ~Immortal() {}
        LoadedLibraries table;
    };
    static Immortal libraries;
    return libraries.table;
}

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The file to load: the path as given, or its directory's entry that
// matches the name without regard to case.
std::string libraryFile(std::string path) {
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos || fileExists(path))
        return path;
    const std::string directory = slash == 0 ? "/" : path.substr(0, slash);
    const std::string entry = FindEntryIgnoringCase(directory, path.substr(slash + 1));
    return entry.empty() ? path : (slash == 0 ? "" : directory) + "/" + entry;
}

void failWith(DWORD error, std::string text) {
    t_errorText = std::move(text);
    SetLastError(error);
}

std::string hostErrorText() {
    const char* text = ::dlerror();
    return text == nullptr ? std::string{} : std::string{text};
}

}  // namespace

HMODULE LoadLibraryW(LPCWSTR path) {
    std::string hostPath;
    if (path == nullptr || *path == 0 || !Utf16ToUtf8(TextView(path), hostPath)) {
        failWith(ERROR_INVALID_PARAMETER, "invalid library path");
        return nullptr;
    }
    const std::string file = libraryFile(hostPath);
    const bool isBareName = file.find('/') == std::string::npos;
    ::dlerror();
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const bool missing = !isBareName && !fileExists(file);
        failWith(missing ? ERROR_MOD_NOT_FOUND : ERROR_BAD_EXE_FORMAT, hostErrorText());
        return nullptr;
    }
    loadedLibraries().add(handle);
    return static_cast<HMODULE>(handle);
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
    void* handle = static_cast<void*>(module);
    if (!loadedLibraries().contains(handle)) {
        failWith(ERROR_INVALID_HANDLE, "not a loaded library");
        return nullptr;
    }
    if (name == nullptr) {
        failWith(ERROR_INVALID_PARAMETER, "no symbol name");
        return nullptr;
    }
    ::dlerror();
    void* address = ::dlsym(handle, name);
    if (address == nullptr) {
        failWith(ERROR_PROC_NOT_FOUND, hostErrorText());
        return nullptr;
    }
    return address;
}

FARPROC GetProcAddressW(HMODULE module, LPCWSTR name) {
    std::string hostName;
    if (name == nullptr || !Utf16ToUtf8(TextView(name), hostName)) {
        failWith(ERROR_INVALID_PARAMETER, "invalid symbol name");
        return nullptr;
    }
    return GetProcAddress(module, hostName.c_str());
}

BOOL FreeLibrary(HMODULE module) {
    if (!loadedLibraries().release(static_cast<void*>(module))) {
        failWith(ERROR_INVALID_HANDLE, "not a loaded library");
        return FALSE;
    }
    return TRUE;
}

std::string GetModuleErrorText() {
    return t_errorText;
}

}  // namespace osl
