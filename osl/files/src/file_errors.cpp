// One mapping from errno to the platform's error numbers, shared by every
// file call so that the same failure always reads the same.
#include "file_errors_internal.h"

#include <sys/stat.h>

#include <cerrno>

#include "osl/kernel/event_errors.h"
#include "osl/kernel/last_error.h"

namespace osl {
namespace {

// Turns an errno value into a platform error number and, for callers that answer BOOL, stores it
// as the last error. The number alone decides, except for ENOENT, where the parent folder is
// looked up afterwards on the host. That folder is cut from the path as text: "/data/a.txt" gives
// "/data", "/a.txt" gives "/" and "a.txt" gives ".".
bool parentIsDirectory(const std::string& hostPath) {
    const auto slash = hostPath.find_last_of('/');
    const std::string parent = slash == std::string::npos ? "." : (slash == 0 ? "/" : hostPath.substr(0, slash));
    struct stat st;
    return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

DWORD FileErrorFromErrno(int err, const std::string& hostPath) {
    switch (err) {
    case 0: return ERROR_SUCCESS;
    // The stat() behind this can overwrite errno, so err has to be the caller's own copy. The
    // answer reflects the folder as it is now, not at the time of the failed call.
    case ENOENT: return parentIsDirectory(hostPath) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EBUSY: return ERROR_BUSY;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ELOOP: return ERROR_INVALID_NAME;
    default: return ERROR_GEN_FAILURE;
    }
}

// Always FALSE, even for err 0, which sets ERROR_SUCCESS.
BOOL FailWithErrno(int err, const std::string& hostPath) {
    SetLastError(FileErrorFromErrno(err, hostPath));
    return FALSE;
}

}  // namespace osl
