// Maintenance of the cache directory: deleting a group's files, emptying a
// directory (never outside
// the cache directory, never the device root, never through a link),
// removing the temporary files of writes that never ended, and the HTTP
// date text of a file's time.
#include <string>

#include "cache/cache_entries.h"
#include "osl/files/device_path.h"
#include "osl/files/directory.h"
#include "osl/files/file.h"
#include "osl/files/file_time.h"
#include "osl/files/replacing_file.h"
#include "ze_cachemng.h"
#include "ze_file.h"

void Ze_CacheMng::DeleteEntries(const Ze_WString& directory, int removeDirectories) {
    ze_cache::ForEachEntry(directory, [removeDirectories](const Ze_WString& path, ze_cache::EntryKind kind) {
        if (kind == ze_cache::EntryKind::directory) {
            DeleteEntries(path, removeDirectories);
            if (removeDirectories)
                osl::RemoveDirectoryW(path);
        } else {
            // A link is removed itself, never what it names.
            osl::DeleteFileW(path);
        }
    });
}

long Ze_CacheMng::DeleteDirnFiles(const Ze_WString& directory) {
    if (directory.IsEmpty() || m_cacheDir.IsEmpty() || ze_cache::IsDeviceRoot(directory) ||
        !ze_cache::IsWithin(directory, m_cacheDir))
        return -1;
    Ze_ThreadMutexLock hold(m_fileLock);
    DeleteEntries(directory, 1);
    return 0;
}

long Ze_CacheMng::DeleteGroupFiles(const Ze_WString& prefix) {
    const Ze_WString directory = MakeCacheDirectory(prefix, 0);
    if (m_cacheDir.IsEmpty() || directory.IsEmpty() || ze_cache::IsDeviceRoot(directory))
        return -1;
    Ze_ThreadMutexLock hold(m_fileLock);
    DeleteEntries(directory, 0);
    return 0;
}

// A write killed before its rename leaves its temporary file, which only a
// later write of the same file would remove: one of a reply never asked
// again would stay for ever.
void Ze_CacheMng::RemoveLeftTemporaries() const {
    std::string host;
    if (m_cacheDir.IsEmpty() || ze_cache::IsDeviceRoot(m_cacheDir) ||
        osl::ResolveDevicePath(m_cacheDir, host, osl::FinalLink::follow) != 0)
        return;
    (void)osl::RemoveLeftTemporaries(host, m_madeAt);
}

Ze_WString Ze_CacheMng::GetFileDateString(const Ze_File& file) {
    static constexpr const char16_t* kDays[] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
    static constexpr const char16_t* kMonths[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                  u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    osl::FILETIME time{};
    osl::SYSTEMTIME parts{};
    if (!file.GetFileDate(time, nullptr) || !osl::FileTimeToSystemTime(&time, &parts) || parts.wDayOfWeek > 6 ||
        parts.wMonth < 1 || parts.wMonth > 12)
        return Ze_WString();
    Ze_WString text;
    text.Format(u"%s, %d %s %d %02d:%02d:%02d GMT", kDays[parts.wDayOfWeek], int(parts.wDay), kMonths[parts.wMonth - 1],
                int(parts.wYear), int(parts.wHour), int(parts.wMinute), int(parts.wSecond));
    return text;
}
