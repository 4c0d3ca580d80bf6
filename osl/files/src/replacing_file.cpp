// Replacing a file through a temporary file; see replacing_file.h. The
// folder is held open so that creating, renaming and syncing all happen
// in the one folder that was resolved, whatever the path names later.
#include "osl/files/replacing_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string_view>

#include "file_errors_internal.h"
#include "osl/files/device_path.h"
#include "osl/kernel/event_errors.h"
#include "osl/kernel/last_error.h"

namespace osl {
namespace {

constexpr int kNameAttempts = 100;
constexpr std::size_t kSuffixLength = 6;
constexpr char kTemporaryEnd[] = ".tmp";
// A temporary file untouched for this long may be a dead writer's.
constexpr time_t kStaleSeconds = 60;

// Six letters or digits that another writer cannot guess.
std::string randomSuffix() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[kSuffixLength];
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

bool isSuffixLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// "." + target + "." + six letters or digits + ".tmp": the name a writer
// of target gives its temporary file. The target, or empty for a name of
// any other shape.
std::string_view temporaryTargetOf(std::string_view name) {
    const std::size_t endLength = sizeof kTemporaryEnd - 1;
    const std::size_t fixed = 1 + 1 + kSuffixLength + endLength;
    if (name.size() <= fixed || name[0] != '.' || name.substr(name.size() - endLength) != kTemporaryEnd)
        return {};
    const std::size_t suffix = name.size() - endLength - kSuffixLength;
    if (name[suffix - 1] != '.')
        return {};
    for (std::size_t i = suffix; i < suffix + kSuffixLength; ++i)
        if (!isSuffixLetter(name[i]))
            return {};
    return name.substr(1, suffix - 2);
}

bool writtenBeforeTime(const struct stat& st, const timespec& cutoff) {
    return st.st_mtim.tv_sec < cutoff.tv_sec ||
           (st.st_mtim.tv_sec == cutoff.tv_sec && st.st_mtim.tv_nsec < cutoff.tv_nsec);
}

// A temporary file left behind: a writer killed between its create and its
// rename never removes it. A live writer holds an exclusive lock on its
// temporary file while it writes (see Open), so a file is taken only when
// that lock can be had, which also holds across processes; and only when it
// was last written before the cutoff, which covers the moments when a live
// writer's file is not locked yet (just created) or any more (closed, not
// yet renamed). Links and other kinds of files are never ours and stay.
bool removeIfLeft(int folder, const char* name, const timespec& writtenBefore) {
    int file = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return false;
    struct stat st {};
    const bool stale = ::fstat(file, &st) == 0 && S_ISREG(st.st_mode) && writtenBeforeTime(st, writtenBefore) &&
                       ::flock(file, LOCK_EX | LOCK_NB) == 0;
    // The lock, when taken, goes with the descriptor: the file is unlinked
    // by then, so no writer can take it up again.
    const bool removed = stale && ::unlinkat(folder, name, 0) == 0;
    closeQuietly(file);
    return removed;
}

// Calls visit(folder, entry) for each entry of the folder but "." and "..".
template <class Visit>
void forEachEntry(int folder, Visit visit) {
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..")
            visit(*entry);
    }
    ::closedir(entries);
}

// Removes the temporary files of target in the folder that were last
// written before the cutoff and that no live writer holds.
std::size_t removeLeftOf(int folder, std::string_view target, const timespec& writtenBefore) {
    std::size_t removed = 0;
    forEachEntry(folder, [&](const dirent& entry) {
        const std::string_view of = temporaryTargetOf(entry.d_name);
        if (!of.empty() && of == target && removeIfLeft(folder, entry.d_name, writtenBefore))
            ++removed;
    });
    return removed;
}

// Removes the stale temporary files of target in the folder: those not
// written for a minute.
void removeStaleTemporaries(int folder, const std::string& target) {
    timespec cutoff{};
    ::clock_gettime(CLOCK_REALTIME, &cutoff);
    cutoff.tv_sec -= kStaleSeconds;
    (void)removeLeftOf(folder, target, cutoff);
}

// A folder below this many levels is not walked.
constexpr int kMaxFolderDepth = 32;

std::size_t removeLeftBelow(int folder, const timespec& writtenBefore, int depth) {
    std::size_t removed = 0;
    forEachEntry(folder, [&](const dirent& entry) {
        if (!temporaryTargetOf(entry.d_name).empty()) {
            removed += removeIfLeft(folder, entry.d_name, writtenBefore) ? 1 : 0;
            return;
        }
        if (depth >= kMaxFolderDepth || (entry.d_type != DT_DIR && entry.d_type != DT_UNKNOWN))
            return;
        int below = ::openat(folder, entry.d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (below < 0)
            return;
        removed += removeLeftBelow(below, writtenBefore, depth + 1);
        closeQuietly(below);
    });
    return removed;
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

    removeStaleTemporaries(folder_, targetName_);

    // The old file's permission bits, set on the new file past the umask.
    struct stat old;
    const bool hasOld = ::fstatat(folder_, targetName_.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode);
    const mode_t mode = hasOld ? (old.st_mode & 07777) : 0666;
    for (int attempt = 0; attempt < kNameAttempts && file_ < 0; ++attempt) {
        const std::string name = "." + targetName_ + "." + randomSuffix() + kTemporaryEnd;
        file_ = ::openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (file_ >= 0) {
            temporaryName_ = name;
            // Held until the file is closed: the mark of a live writer that
            // the next writer's clean-up respects. A file system without
            // locks leaves only the age rule.
            (void)::flock(file_, LOCK_EX | LOCK_NB);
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

std::size_t RemoveLeftTemporaries(const std::string& hostFolder, const timespec& writtenBefore) {
    int folder = ::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return 0;
    const std::size_t removed = removeLeftBelow(folder, writtenBefore, 0);
    closeQuietly(folder);
    return removed;
}

std::size_t RemoveLeftTemporariesOf(const std::string& hostPath, const timespec& writtenBefore) {
    std::string folderPath;
    std::string target;
    splitHostPath(hostPath, folderPath, target);
    if (target.empty() || target == "." || target == "..")
        return 0;
    int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return 0;
    const std::size_t removed = removeLeftOf(folder, target, writtenBefore);
    closeQuietly(folder);
    return removed;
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
