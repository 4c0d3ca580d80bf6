// Resolves device paths below the device root component by component,
// matching letter case loosely only where the exact name is missing.
#include "osl/files/device_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "device_walk_internal.h"
#include "osl/files/path_text.h"
#include "osl/kernel/event_errors.h"

namespace osl {
namespace {

// lstat does not follow links, so a dangling link counts as existing and keeps its exact name in
// lookups.
bool exists(const std::string& hostPath) {
    struct stat st;
    return ::lstat(hostPath.c_str(), &st) == 0;
}

// Creates the directory and its missing parents.
void makeDirectories(const std::string& path) {
    // Starting at 1 keeps the leading slash of an absolute path from giving an empty name; "a/b"
    // makes "a", then "a/b". The mkdir results are ignored because parents that are already there
    // fail as well.
    for (std::size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos == path.size() || path[pos] == '/')
            ::mkdir(path.substr(0, pos).c_str(), 0777);
    }
}

bool isSeparator(char16_t c) {
    return c == u'\\' || c == u'/';
}

// The components of a device path with "." and ".." applied; an error when
// the path is refused.
DWORD splitComponents(std::u16string_view path, std::vector<std::u16string_view>& components) {
    if (path.size() >= 2 && path[1] == u':')
        return ERROR_INVALID_NAME;
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1]))
        return ERROR_INVALID_NAME;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !isSeparator(path[end]))
            ++end;
        const std::u16string_view part = path.substr(start, end - start);
        if (part == u"..") {
            // ".." removes the name before it as text, before any link is looked at: "a\..\b"
            // becomes "b" even if "a" is missing, while "..\b" has nothing to remove and is
            // refused.
            if (components.empty())
                return ERROR_ACCESS_DENIED;
            components.pop_back();
        } else if (!part.empty() && part != u".") {
            components.push_back(part);
        }
        start = end + 1;
    }
    return ERROR_SUCCESS;
}

}  // namespace

std::string GetDeviceRoot() {
    const char* setting = std::getenv("ZE_DEVICE_ROOT");
    std::string root = (setting != nullptr && *setting != '\0') ? setting : "device";
    // The walk appends "/" to this string, and RemoveDirectoryW and MoveFileExW compare resolved
    // paths with it, so trailing slashes must go; a root of "/" alone is kept.
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    if (!exists(root))
        makeDirectories(root);
    return root;
}

// An empty answer means that the root can be written. Making entries in a folder takes both write
// and search permission, hence the two access bits.
std::string DeviceRootWriteProblem() {
    const std::string root = GetDeviceRoot();
    struct stat st {};
    int err = 0;
    if (::stat(root.c_str(), &st) != 0)
        err = errno;
    else if (!S_ISDIR(st.st_mode))
        err = ENOTDIR;
    else if (::access(root.c_str(), W_OK | X_OK) != 0)
        err = errno;
    if (err == 0)
        return {};
    return "the device folder " + root + " cannot be written (" + std::strerror(err) + ")";
}

std::string FindEntryIgnoringCase(const std::string& directory, const std::string& name) {
    if (exists(directory + "/" + name))
        return name;
    std::u16string wanted;
    if (!Utf8ToUtf16(name, wanted))
        return {};
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.c_str()), ::closedir);
    if (!dir)
        return {};
    std::string best;
    std::u16string candidate;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string entryName = entry->d_name;
        if (!Utf8ToUtf16(entryName, candidate) || !EqualIgnoringCase(candidate, wanted))
            continue;
        // readdir gives no fixed order, so among several matches the smallest in byte order wins:
        // for "readme", "README" is taken before "ReadMe".
        if (best.empty() || entryName < best)
            best = entryName;
    }
    return best;
}

// Splits and converts the whole path before the host is asked about any of its names. A path with
// no names left, such as "\" or "a\..", resolves to the root itself. hostPath is written only on
// success.
DWORD ResolveDevicePath(LPCWSTR devicePath, std::string& hostPath, FinalLink finalLink) {
    if (devicePath == nullptr)
        return ERROR_INVALID_PARAMETER;
    const std::u16string_view path = TextView(devicePath);
    if (path.empty())
        return ERROR_PATH_NOT_FOUND;
    std::vector<std::u16string_view> components;
    if (const DWORD error = splitComponents(path, components); error != ERROR_SUCCESS)
        return error;

    std::vector<std::string> names(components.size());
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!Utf16ToUtf8(components[i], names[i]))
            return ERROR_INVALID_NAME;
    }
    return WalkBelowRoot(GetDeviceRoot(), names, finalLink, hostPath);
}

}  // namespace osl
