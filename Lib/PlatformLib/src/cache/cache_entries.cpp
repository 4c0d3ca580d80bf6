// Walking cache directories without following links, and telling whether a
// device path lies inside a directory; both look at the host files that
// the device paths resolve to.
#include "cache/cache_entries.h"

#include <sys/stat.h>

#include <string>

#include "osl/files/device_path.h"
#include "ze_dir.h"
#include "ze_strlist.h"

namespace ze_cache {

namespace {

// An empty path answers false before the resolver is asked, the same answer as a path that does
// not resolve.
bool HostPath(const Ze_WString& path, std::string& host, osl::FinalLink finalLink) {
    return !path.IsEmpty() && osl::ResolveDevicePath(path, host, finalLink) == 0;
}

// The size check keeps a bare "/" whole, while "/a/b//" becomes "/a/b".
std::string WithoutTrailingSlash(std::string host) {
    while (host.size() > 1 && host.back() == '/')
        host.pop_back();
    return host;
}

EntryKind KindOf(const Ze_WString& path) {
    std::string host;
    struct stat info {};
    // Keeping the final link and using lstat both matter: if either followed it, a link to a
    // directory would count as a directory and be walked. What cannot be resolved or examined
    // counts as a file, so it is not entered.
    if (!HostPath(path, host, osl::FinalLink::keep) || ::lstat(host.c_str(), &info) != 0)
        return EntryKind::file;
    if (S_ISLNK(info.st_mode))
        return EntryKind::link;
    return S_ISDIR(info.st_mode) ? EntryKind::directory : EntryKind::file;
}

}  // namespace

void ForEachEntry(const Ze_WString& directory, const std::function<void(const Ze_WString&, EntryKind)>& visit) {
    if (directory.IsEmpty() || KindOf(directory) != EntryKind::directory)
        return;
    // The names are all collected before the first visit, so visit may delete the entry it is
    // given, as DeleteEntries does.
    Ze_WStrList names;
    Ze_Dir::GetList(directory, names, nullptr);
    for (int i = 0; i < names.Count(); ++i) {
        Ze_WString path = directory;
        path += u'\\';
        path += names.GetItemNN(i);
        visit(path, KindOf(path));
    }
}

bool IsWithin(const Ze_WString& path, const Ze_WString& directory) {
    std::string host;
    std::string root;
    if (!HostPath(path, host, osl::FinalLink::keep) || !HostPath(directory, root, osl::FinalLink::follow))
        return false;
    host = WithoutTrailingSlash(host);
    root = WithoutTrailingSlash(root);
    // The separator check stops a mere shared prefix from matching: with root "/a/cache",
    // "/a/cache/x" is inside but "/a/cache2" is not.
    return host == root ||
           (host.size() > root.size() && host.compare(0, root.size(), root) == 0 && host[root.size()] == '/');
}

bool IsDeviceRoot(const Ze_WString& path) {
    std::string host;
    if (!HostPath(path, host, osl::FinalLink::follow))
        return false;
    // Links were followed above, so a link that leads to the device root counts as the root too.
    return WithoutTrailingSlash(host) == WithoutTrailingSlash(osl::GetDeviceRoot());
}

}  // namespace ze_cache
