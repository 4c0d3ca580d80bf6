// File attributes and times derived from stat(), with the creation time
// taken from statx where the host file system keeps one.
#include "file_stat_internal.h"

#include <fcntl.h>

#include "osl/files/file.h"

namespace osl {

DWORD FileAttributesOf(const struct stat& st) {
    if (S_ISDIR(st.st_mode))
        return FILE_ATTRIBUTE_DIRECTORY;
    if ((st.st_mode & S_IWUSR) == 0)
        return FILE_ATTRIBUTE_READONLY;
    return FILE_ATTRIBUTE_NORMAL;
}

FILETIME CreationTimeOf(int fd, const char* hostPath, const struct stat& st) {
    struct statx sx {};
    const int rc =
        fd >= 0 ? ::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &sx) : ::statx(AT_FDCWD, hostPath, 0, STATX_BTIME, &sx);
    if (rc == 0 && (sx.stx_mask & STATX_BTIME) != 0)
        return FileTimeFromUnix(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec);
    return FileTimeFromUnix(st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
}

FILETIME LastAccessTimeOf(const struct stat& st) {
    return FileTimeFromUnix(st.st_atim.tv_sec, st.st_atim.tv_nsec);
}

FILETIME LastWriteTimeOf(const struct stat& st) {
    return FileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
}

}  // namespace osl
