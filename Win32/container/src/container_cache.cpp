// The cache commands of a form's script: emptying the application's cache
// folder and re-reading the application definition. Emptying deletes
// recursively, so the folder is checked first: an empty name, or a folder
// at or above the device root, deletes nothing; links inside it are
// removed themselves, never followed (the cache manager's rule).
#include <string>

#include "osl/files/device_path.h"
#include "osl/ui/input.h"
#include "ze_cachemng.h"
#include "ze_platformglobal.h"
#include "ze_win32container.h"

namespace {

constexpr int kRefused = -1;

std::string WithoutTrailingSlash(std::string host) {
    while (host.size() > 1 && host.back() == '/')
        host.pop_back();
    return host;
}

// True when folder resolves to the device root or to one of the folders
// that hold it; a folder that cannot be resolved counts as one.
bool IsAtOrAboveDeviceRoot(const Ze_WString& folder) {
    std::string host;
    if (osl::ResolveDevicePath(folder, host, osl::FinalLink::follow) != 0)
        return true;
    host = WithoutTrailingSlash(host);
    const std::string root = WithoutTrailingSlash(osl::GetDeviceRoot());
    return root.compare(0, host.size(), host) == 0 &&
           (root.size() == host.size() || host == "/" || root[host.size()] == '/');
}

}  // namespace

Ze_Result Ze_Win32Container::DeleteCacheAll() {
    Ze_PlatformGlobal* application = GetPlatformGlobal();
    Ze_CacheMng* cache = application != nullptr ? application->GetCacheMng() : nullptr;
    const Ze_WString folder = cache != nullptr ? cache->GetCacheDir() : Ze_WString();
    if (folder.IsEmpty())
        return {};
    if (IsAtOrAboveDeviceRoot(folder))
        return Ze_Result(kRefused);
    return Ze_Result(static_cast<int>(cache->DeleteDirnFiles(folder)));
}

// The wait cursor shows while the definition is read again.
Ze_Result Ze_Win32Container::ResetCache() {
    Ze_PlatformGlobal* application = GetPlatformGlobal();
    if (application == nullptr)
        return {};
    osl::HCURSOR previous = osl::SetCursor(osl::LoadCursor(nullptr, osl::IDC_WAIT));
    Ze_Result result = application->ResetCache(GetShell().startUrl);
    (void)osl::SetCursor(previous);
    return result;
}
