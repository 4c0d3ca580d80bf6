// Replacing a file through a temporary file; see replacing_file.h. The
// folder is held open so that creating, renaming and syncing all happen
// in the one folder that was resolved, whatever the path names later.
#include "osl/files/replacing_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "file_errors_internal.h"
#include "osl/files/device_path.h"
#include "osl/kernel/event_errors.h"
#include "osl/kernel/last_error.h"

namespace osl {
namespace {

constexpr int kNameAttempts = 100;

// Six letters or digits that another writer cannot guess.
std::string randomSuffix() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[6];
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        for (std::size_t i = 0; i < sizeof bytes; ++i)
            bytes[i] = static_cast<unsigned char>(now.tv_nsec >> (i * 5));
    }
    std::string suffix;
    for (const unsigned char b : bytes)
        suffix += kLetters[b % (sizeof kLetters - 1)];
    return suffix;
}

// The folder part and the last name of a host path.
void splitHostPath(const std::string& hostPath, std::string& folder, std::string& name) {
    const std::size_t slash = hostPath.find_last_of('/');
    folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : hostPath.substr(0, slash));
    name = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

void closeQuietly(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

}  // namespace

ReplacingFileWriter::~ReplacingFileWriter() {
    discard();
}

DWORD ReplacingFileWriter::fail(DWORD error) {
    if (error_ == ERROR_SUCCESS)
        error_ = error;
    discard();
    return error_;
}

void ReplacingFileWriter::discard() {
    closeQuietly(file_);
    if (folder_ >= 0 && !temporaryName_.empty())
        ::unlinkat(folder_, temporaryName_.c_str(), 0);
    temporaryName_.clear();
    closeQuietly(folder_);
}

DWORD ReplacingFileWriter::Open(const std::string& hostPath) {
    if (folder_ >= 0 || error_ != ERROR_SUCCESS)
        return fail(ERROR_INVALID_PARAMETER);  // one use only
    hostPath_ = hostPath;
    std::string folder;
    splitHostPath(hostPath, folder, targetName_);
    if (targetName_.empty() || targetName_ == "." || targetName_ == "..")
        return fail(ERROR_INVALID_NAME);
    folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0)
        return fail(FileErrorFromErrno(errno, hostPath));

    // The old file's permission bits, set on the new file past the umask.
    struct stat old;
    const bool hasOld = ::fstatat(folder_, targetName_.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode);
    const mode_t mode = hasOld ? (old.st_mode & 07777) : 0666;
    for (int attempt = 0; attempt < kNameAttempts && file_ < 0; ++attempt) {
        const std::string name = "." + targetName_ + "." + randomSuffix() + ".tmp";
        file_ = ::openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (file_ >= 0) {
            temporaryName_ = name;
        } else if (errno != EEXIST) {
            return fail(FileErrorFromErrno(errno, hostPath));
        }
    }
    if (file_ < 0)
        return fail(ERROR_ALREADY_EXISTS);
    if (hasOld && ::fchmod(file_, mode) != 0)
        return fail(FileErrorFromErrno(errno, hostPath));
    return ERROR_SUCCESS;
}

DWORD ReplacingFileWriter::Write(const void* data, std::size_t size) {
    if (error_ != ERROR_SUCCESS)
        return error_;
    if (file_ < 0)
        return fail(ERROR_INVALID_HANDLE);
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(file_, bytes, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(FileErrorFromErrno(errno, hostPath_));
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return ERROR_SUCCESS;
}

DWORD ReplacingFileWriter::Commit() {
    if (error_ != ERROR_SUCCESS)
        return error_;
    if (file_ < 0)
        return fail(ERROR_INVALID_HANDLE);
    if (::fsync(file_) != 0)
        return fail(FileErrorFromErrno(errno, hostPath_));
    const int file = file_;
    file_ = -1;
    if (::close(file) != 0 && errno != EINTR)
        return fail(FileErrorFromErrno(errno, hostPath_));
    if (::renameat(folder_, temporaryName_.c_str(), folder_, targetName_.c_str()) != 0) {
        return fail(FileErrorFromErrno(errno, hostPath_));
    }
    temporaryName_.clear();
    // The rename is only durable once the folder is; a file system that
    // cannot sync a folder says EINVAL, and there is nothing more to do.
    const bool synced = ::fsync(folder_) == 0 || errno == EINVAL;
    const int err = errno;
    closeQuietly(folder_);
    if (!synced)
        return fail(FileErrorFromErrno(err, hostPath_));
    return ERROR_SUCCESS;
}

DWORD WriteHostFileReplacing(const std::string& hostPath, std::string_view bytes) {
    ReplacingFileWriter writer;
    DWORD error = writer.Open(hostPath);
    if (error == ERROR_SUCCESS)
        error = writer.Write(bytes.data(), bytes.size());
    if (error == ERROR_SUCCESS)
        error = writer.Commit();
    return error;
}

BOOL WriteFileReplacing(LPCWSTR devicePath, std::string_view bytes) {
    std::string hostPath;
    DWORD error = ResolveDevicePath(devicePath, hostPath);
    if (error == ERROR_SUCCESS)
        error = WriteHostFileReplacing(hostPath, bytes);
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
    }
    return TRUE;
}

}  // namespace osl
