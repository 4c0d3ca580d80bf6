// Directory creation and removal, and searches that list a directory's
// matching entries once, in name order, behind a search handle.
#include "osl/files/directory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "file_errors_internal.h"
#include "file_stat_internal.h"
#include "osl/files/device_path.h"
#include "osl/files/path_text.h"
#include "osl/kernel/annotated_mutex.h"
#include "osl/kernel/event_object.h"

namespace osl {
namespace {

// Walks both texts once and remembers the last "*" (starP) with the place in the name where its
// match ends (starN). An earlier "*" never needs another try, because a later one can absorb
// whatever the earlier one would have.
bool matchesFrom(std::u16string_view pattern, std::u16string_view name) {
    // Iterative wildcard match with back-tracking to the last "*".
    std::size_t p = 0, n = 0, starP = std::u16string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
            ++p, ++n;
        } else if (starP != std::u16string_view::npos) {
            // The last "*" takes one more unit and the rest of the pattern starts again. For "*ab"
            // and "aab", "b" fails against the second "a", so "*" takes the first "a" and "ab"
            // then matches the rest.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, and stars left in the pattern may match nothing: "a*" accepts "a".
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

bool matchesPattern(std::u16string_view pattern, std::u16string_view name) {
    // By the system's convention "*.*" means every name, also one without a dot such as "README",
    // which a literal match would miss.
    if (pattern == u"*.*")
        pattern = u"*";
    if (matchesFrom(pattern, name))
        return true;
    // A final dot in the pattern asks for a name without extension: "read*." finds "readme"
    // because the dot is dropped for the second try, but not "readme.txt", which holds a dot.
    return pattern.size() > 1 && pattern.back() == u'.' && name.find(u'.') == std::u16string_view::npos &&
           matchesFrom(pattern.substr(0, pattern.size() - 1), name);
}

// One match as it was when the search began; later changes to the file do not reach it.
struct FoundEntry {
    std::u16string name;
    DWORD attributes;
    FILETIME creation, lastAccess, lastWrite;
    std::uint64_t size;
};

bool describe(const std::string& hostPath, std::u16string name, FoundEntry& out) {
    struct stat st;
    // A name of MAX_PATH units or more would leave no room for the terminator in cFileName, so
    // such an entry is left out rather than cut short.
    if (::stat(hostPath.c_str(), &st) != 0 || name.size() >= MAX_PATH)
        return false;
    out.name = std::move(name);
    out.attributes = FileAttributesOf(st);
    // No descriptor is open here, so the creation time is asked for by path, with -1 in place of
    // the descriptor.
    out.creation = CreationTimeOf(-1, hostPath.c_str(), st);
    out.lastAccess = LastAccessTimeOf(st);
    out.lastWrite = LastWriteTimeOf(st);
    out.size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::uint64_t>(st.st_size);
    return true;
}

// Clearing the structure first also supplies the terminator after the copied name, whose length
// describe has limited. The size is split into halves: 0x100000005 gives high 1 and low 5.
void fill(const FoundEntry& entry, WIN32_FIND_DATAW* data) {
    *data = WIN32_FIND_DATAW{};
    data->dwFileAttributes = entry.attributes;
    data->ftCreationTime = entry.creation;
    data->ftLastAccessTime = entry.lastAccess;
    data->ftLastWriteTime = entry.lastWrite;
    data->nFileSizeHigh = static_cast<DWORD>(entry.size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(entry.size & 0xFFFFFFFF);
    std::copy(entry.name.begin(), entry.name.end(), data->cFileName);
}

// Holds the complete result list behind a search handle. The list is const after construction, so
// the mutex has only the cursor next_ to protect; two threads that share a handle get different
// entries.
class SearchObject final : public KernelObject {
public:
    explicit SearchObject(std::vector<FoundEntry> entries) : entries_(std::move(entries)) {}
    bool closedByCloseHandle() const override { return false; }

    bool next(WIN32_FIND_DATAW* data) {
        MutexLock lock(mutex_);
        if (next_ >= entries_.size())
            return false;
        fill(entries_[next_++], data);
        return true;
    }

private:
    Mutex mutex_;
    const std::vector<FoundEntry> entries_;
    std::size_t next_ ZE_GUARDED_BY(mutex_) = 0;
};

bool hasWildcard(std::u16string_view text) {
    return text.find_first_of(u"*?") != std::u16string_view::npos;
}

// The entries of a directory (a device path ending in a separator) that
// match a wildcard pattern, in name order.
DWORD listMatches(const std::u16string& directory, std::u16string_view pattern, std::vector<FoundEntry>& found) {
    std::string hostDir;
    if (const DWORD error = ResolveDevicePath(directory.c_str(), hostDir); error != ERROR_SUCCESS)
        return error;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(hostDir.c_str()), ::closedir);
    // A missing folder is told apart from a folder without matches, which ends in
    // ERROR_FILE_NOT_FOUND below.
    if (!dir)
        return errno == ENOENT ? ERROR_PATH_NOT_FOUND : FileErrorFromErrno(errno, hostDir);
    std::u16string name;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string hostName = entry->d_name;
        if (hostName == "." || hostName == "..")
            continue;
        if (!Utf8ToUtf16(hostName, name) || !matchesPattern(pattern, name))
            continue;
        // A link is described by what it names, and left out (as a dangling
        // one is) when that lies outside the root.
        std::string entryPath = hostDir + "/" + hostName;
        // Some file systems report DT_UNKNOWN for every entry, so that value is treated as a
        // possible link. Other types keep the joined path and are spared a second walk from the
        // root.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            if (ResolveDevicePath((directory + name).c_str(), entryPath) != ERROR_SUCCESS)
                continue;
        }
        FoundEntry item;
        // An entry deleted since readdir fails the stat in describe and is dropped without failing
        // the search.
        if (describe(entryPath, name, item))
            found.push_back(std::move(item));
    }
    // The order is by UTF-16 unit, not by folded case, so "B" comes before "a".
    std::sort(found.begin(), found.end(), [](const FoundEntry& a, const FoundEntry& b) { return a.name < b.name; });
    return found.empty() ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS;
}

// The one entry a pattern without wildcards names.
DWORD findExact(LPCWSTR path, std::u16string_view lastComponent, std::vector<FoundEntry>& found) {
    std::string hostPath;
    if (const DWORD error = ResolveDevicePath(path, hostPath); error != ERROR_SUCCESS)
        return error;
    struct stat st;
    if (::stat(hostPath.c_str(), &st) != 0)
        return FileErrorFromErrno(errno, hostPath);
    std::u16string name;
    // The name comes from the resolved path, so a search for "A.TXT" can report "a.txt" as the
    // host spells it.
    const std::string hostName = hostPath.substr(hostPath.find_last_of('/') + 1);
    if (!Utf8ToUtf16(hostName, name))
        name.assign(lastComponent);
    FoundEntry item;
    if (!describe(hostPath, name, item))
        return ERROR_FILE_NOT_FOUND;
    found.push_back(std::move(item));
    return ERROR_SUCCESS;
}

}  // namespace

// Makes one level only: a missing parent makes mkdir fail, and so does an entry that is already
// there.
BOOL CreateDirectoryW(LPCWSTR path, void*) {
    std::string hostPath;
    if (const DWORD error = ResolveDevicePath(path, hostPath); error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
    }
    if (::mkdir(hostPath.c_str(), 0777) != 0)
        return FailWithErrno(errno, hostPath);
    return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR path) {
    std::string hostPath;
    // With the link kept, rmdir meets the link itself and fails with ENOTDIR, so the folder it
    // names is not removed.
    if (const DWORD error = ResolveDevicePath(path, hostPath, FinalLink::keep); error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
    }
    // "\" and "a\.." both resolve to the root, which must outlast any call because every device
    // path starts there.
    if (hostPath == GetDeviceRoot()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (::rmdir(hostPath.c_str()) != 0) {
        if (errno == ENOTDIR) {
            SetLastError(ERROR_DIRECTORY);
            return FALSE;
        }
        return FailWithErrno(errno, hostPath);
    }
    return TRUE;
}

// Collects and sorts all matches before a handle exists, so FindNextFileW reads no folder.
// Wildcards count in the last component alone; earlier components are resolved as plain names.
HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data) {
    if (pattern == nullptr || data == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const std::u16string_view text = TextView(pattern);
    const std::size_t cut = text.find_last_of(u"\\/");
    const std::u16string_view last = cut == std::u16string_view::npos ? text : text.substr(cut + 1);
    std::vector<FoundEntry> found;
    DWORD error;
    if (last.empty()) {
        error = ERROR_FILE_NOT_FOUND;
    } else if (hasWildcard(last)) {
        // The separator stays on the folder part: "\docs\*.txt" gives "\docs\", and "\*" gives "\"
        // instead of an empty path, which ResolveDevicePath refuses. listMatches also relies on it
        // when it appends entry names.
        const std::u16string directory(cut == std::u16string_view::npos ? std::u16string_view(u"\\")
                                                                        : text.substr(0, cut + 1));
        error = listMatches(directory, last, found);
    } else {
        error = findExact(pattern, last, found);
    }
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return INVALID_HANDLE_VALUE;
    }
    auto search = std::make_shared<SearchObject>(std::move(found));
    // Both list functions report an error when they find nothing, so the list has a first entry
    // here and the result needs no check.
    search->next(data);
    HANDLE handle = RegisterKernelObject(std::move(search));
    // Callers of this function test for INVALID_HANDLE_VALUE, so a null from the registration is
    // turned into it.
    return handle == nullptr ? INVALID_HANDLE_VALUE : handle;
}

BOOL FindNextFileW(HANDLE handle, WIN32_FIND_DATAW* data) {
    auto search = FindKernelObjectOf<SearchObject>(handle);
    if (!search)
        return FALSE;
    if (data == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Running out of entries is reported as an error, and the handle stays open until FindClose.
    if (!search->next(data)) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    return TRUE;
}

BOOL FindClose(HANDLE handle) {
    // The typed lookup comes first so that a handle of another kind, such as a file, is not closed
    // through this function.
    if (!FindKernelObjectOf<SearchObject>(handle))
        return FALSE;
    return UnregisterKernelObject(handle) ? TRUE : FALSE;
}

}  // namespace osl
