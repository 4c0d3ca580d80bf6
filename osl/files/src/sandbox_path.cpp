// Confines device paths to a sandbox folder: the path is split and checked
// here, then walked below the sandbox's host folder by the same walk that
// keeps every device path below the root, and turned back into a device
// path.
#include "osl/files/sandbox_path.h"

#include <vector>

#include "device_walk_internal.h"
#include "osl/kernel/event_errors.h"
#include "osl/kernel/utf8.h"

namespace osl {
namespace {

bool isSeparator(char16_t c) {
    return c == u'\\' || c == u'/';
}

// The host names of path's components; "." is dropped, ".." refused.
DWORD splitNames(std::u16string_view path, std::vector<std::string>& names) {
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
        if (part == u"..")
            return ERROR_ACCESS_DENIED;
        if (!part.empty() && part != u".") {
            std::string name;
            if (!Utf16ToUtf8(part, name))
                return ERROR_INVALID_NAME;
            names.push_back(std::move(name));
        }
        start = end + 1;
    }
    return ERROR_SUCCESS;
}

}  // namespace

DWORD ConfineToSandbox(std::u16string_view sandbox, std::u16string_view path, std::u16string& devicePath,
                       FinalLink finalLink) {
    std::vector<std::string> names;
    if (const DWORD error = splitNames(path, names); error != ERROR_SUCCESS)
        return error;
    if (names.empty())
        return ERROR_PATH_NOT_FOUND;
    const std::u16string sandboxText(sandbox);
    std::string sandboxHost;
    if (const DWORD error = ResolveDevicePath(sandboxText.c_str(), sandboxHost); error != ERROR_SUCCESS)
        return error;
    std::string hostPath;
    if (const DWORD error = WalkBelowRoot(sandboxHost, names, finalLink, hostPath); error != ERROR_SUCCESS)
        return error;

    // Every walk below the root starts from the root's own text.
    const std::string root = GetDeviceRoot();
    if (hostPath.compare(0, root.size(), root) != 0)
        return ERROR_ACCESS_DENIED;
    std::string below = hostPath.substr(root.size());
    for (char& c : below) {
        if (c == '/')
            c = '\\';
    }
    if (!Utf8ToUtf16(below, devicePath))
        return ERROR_INVALID_NAME;
    return ERROR_SUCCESS;
}

}  // namespace osl
