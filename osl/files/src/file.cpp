// Files as kernel objects over host file descriptors; a table of open
// handles per file enforces the sharing modes within this process.
#include "osl/files/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "file_errors_internal.h"
#include "file_stat_internal.h"
#include "osl/files/device_path.h"
#include "osl/kernel/annotated_mutex.h"
#include "osl/kernel/event_object.h"

namespace osl {
namespace {

using FileKey = std::pair<dev_t, ino_t>;

// One open handle of a file. The owner is the address of its FileObject and serves as an identity
// for removal; the table does not reach through it.
struct ShareEntry {
    const void* owner;
    DWORD access;
    DWORD share;
};

// The open handles of each file with the access they use and share.
class ShareTable {
public:
    // Adds the open unless it conflicts with one already there.
    bool add(const FileKey& key, const ShareEntry& entry) {
        MutexLock lock(mutex_);
        auto& entries = files_[key];
        for (const auto& other : entries) {
            // Sharing must hold both ways. If a reader that shares only reading is there, a writer
            // is refused by the first test; a new open that shares nothing is refused by the
            // second when the reader is already in. A refusal leaves no empty list behind, since a
            // conflict needs an earlier entry.
            if (!allows(other.share, entry.access) || !allows(entry.share, other.access))
                return false;
        }
        entries.push_back(entry);
        return true;
    }

    void remove(const FileKey& key, const void* owner) {
        MutexLock lock(mutex_);
        auto it = files_.find(key);
        if (it == files_.end())
            return;
        auto& entries = it->second;
        // Handles of one file may have equal access and share values, so the owner decides which
        // entry goes.
        std::erase_if(entries, [owner](const ShareEntry& e) { return e.owner == owner; });
        if (entries.empty())
            files_.erase(it);
    }

private:
    // Only the read and write bits take part. An open with neither needs no sharing from others,
    // and its presence blocks nobody through its access, though its own share mode still limits
    // them.
    static bool allows(DWORD share, DWORD access) {
        if ((access & GENERIC_READ) != 0 && (share & FILE_SHARE_READ) == 0)
            return false;
        if ((access & GENERIC_WRITE) != 0 && (share & FILE_SHARE_WRITE) == 0)
            return false;
        return true;
    }

    Mutex mutex_;
    std::map<FileKey, std::vector<ShareEntry>> files_ ZE_GUARDED_BY(mutex_);
};

ShareTable& shareTable() {
    static ShareTable table;
    return table;
}

// Owns the descriptor from construction on, so dropping the last reference closes the file and
// gives up its place in the share table.
class FileObject final : public KernelObject {
public:
    FileObject(int fd, std::string hostPath, DWORD access) : fd_(fd), hostPath_(std::move(hostPath)), access_(access) {}
    ~FileObject() override {
        // The entry goes before the descriptor is closed. While the descriptor is open the host
        // cannot give the inode number to another file; afterwards a new file could get the same
        // key and meet a stale entry.
        if (shared_)
            shareTable().remove(key_, this);
        ::close(fd_);
    }
    FileObject(const FileObject&) = delete;
    FileObject& operator=(const FileObject&) = delete;

    // Called once, after fstat has supplied the key. On refusal shared_ stays false and the
    // destructor leaves the table alone.
    bool enterShareTable(const FileKey& key, DWORD share) {
        key_ = key;
        shared_ = shareTable().add(key, ShareEntry{this, access_, share});
        return shared_;
    }

    int fd() const { return fd_; }
    const std::string& hostPath() const { return hostPath_; }
    bool canRead() const { return (access_ & GENERIC_READ) != 0; }
    bool canWrite() const { return (access_ & GENERIC_WRITE) != 0; }
    // Reads and writes of one handle move one position (kept by the host,
    // so there is no member for the lock to guard).
    Mutex positionMutex;

private:
    const int fd_;
    const std::string hostPath_;
    const DWORD access_;
    FileKey key_{};
    bool shared_ = false;
};

// With neither access bit the file is still opened read-only, since the host needs some mode.
// canRead and canWrite go by the requested access, so such a handle serves for size and times but
// not for ReadFile. O_CLOEXEC keeps the descriptor out of programs this process starts.
int openFlagsFor(DWORD access) {
    const bool read = (access & GENERIC_READ) != 0;
    const bool write = (access & GENERIC_WRITE) != 0;
    return (read && write ? O_RDWR : (write ? O_WRONLY : O_RDONLY)) | O_CLOEXEC;
}

// Opens the host file as the creation disposition says; existed tells
// whether it was there before.
int openHostFile(const std::string& hostPath, int flags, DWORD creation, bool& existed) {
    existed = true;
    switch (creation) {
    case CREATE_NEW: {
        // O_EXCL makes the check and the creation one step, so success proves that this call made
        // the file.
        const int fd = ::open(hostPath.c_str(), flags | O_CREAT | O_EXCL, 0666);
        if (fd >= 0)
            existed = false;
        return fd;
    }
    case CREATE_ALWAYS:
    case OPEN_ALWAYS:
        // O_CREAT alone would not tell a new file from an old one, so creating and opening are
        // tried in turn. If the file is there for the first open and gone for the second (ENOENT),
        // the round starts again; eight rounds bound the loop, and errno is still ENOENT after the
        // last.
        for (int attempt = 0; attempt < 8; ++attempt) {
            int fd = ::open(hostPath.c_str(), flags | O_CREAT | O_EXCL, 0666);
            if (fd >= 0) {
                existed = false;
                return fd;
            }
            if (errno != EEXIST)
                return -1;
            fd = ::open(hostPath.c_str(), flags);
            if (fd >= 0 || errno != ENOENT)
                return fd;  // else deleted meanwhile: try again
        }
        return -1;
    default:  // OPEN_EXISTING, TRUNCATE_EXISTING
        // O_TRUNC is left out for TRUNCATE_EXISTING too, because CreateFileW empties the file
        // itself once sharing permits.
        return ::open(hostPath.c_str(), flags);
    }
}

HANDLE failOpen(DWORD error) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

std::shared_ptr<FileObject> findFile(HANDLE handle) {
    return FindKernelObjectOf<FileObject>(handle);
}

}  // namespace

// Checks the arguments, resolves the path, opens the host file, enters the share table, truncates
// if asked and registers the handle last. A conflict can be judged only after the open, since the
// table's key comes from the open descriptor; a file created by this call therefore stays even
// when a later step fails.
HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD shareMode, void*, DWORD creation, DWORD flagsAndAttributes,
                   HANDLE) {
    // The range test relies on the dispositions being consecutive values. Truncating needs a
    // descriptor open for writing, so TRUNCATE_EXISTING without GENERIC_WRITE is refused before
    // anything is touched.
    if (creation < CREATE_NEW || creation > TRUNCATE_EXISTING ||
        (creation == TRUNCATE_EXISTING && (access & GENERIC_WRITE) == 0)) {
        return failOpen(ERROR_INVALID_PARAMETER);
    }
    const bool keepLink = (flagsAndAttributes & FILE_FLAG_OPEN_REPARSE_POINT) != 0;
    std::string hostPath;
    if (const DWORD error = ResolveDevicePath(path, hostPath, keepLink ? FinalLink::keep : FinalLink::follow);
        error != ERROR_SUCCESS)
        return failOpen(error);

    bool existed = false;
    // A kept link has not been checked by the walk, so O_NOFOLLOW makes the host refuse it instead
    // of going on to a target that may lie outside the root.
    const int fd = openHostFile(hostPath, openFlagsFor(access) | (keepLink ? O_NOFOLLOW : 0), creation, existed);
    if (fd < 0) {
        const int err = errno;
        if (err == EEXIST && creation == CREATE_NEW)
            return failOpen(ERROR_FILE_EXISTS);
        return failOpen(FileErrorFromErrno(err, hostPath));
    }
    // The object owns fd from here on, so each failing return below also closes the descriptor.
    auto file = std::make_shared<FileObject>(fd, hostPath, access);
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return failOpen(FileErrorFromErrno(errno, hostPath));
    // The host lets a directory be opened read-only, so it has to be caught here and not by the
    // open.
    if (S_ISDIR(st.st_mode))
        return failOpen(ERROR_ACCESS_DENIED);
    // The key is the device and inode of the open descriptor, so two hard links or two spellings
    // of one path meet in the same list.
    if (!file->enterShareTable(FileKey{st.st_dev, st.st_ino}, shareMode))
        return failOpen(ERROR_SHARING_VIOLATION);
    // Truncation waits until sharing has allowed the open.
    if ((creation == CREATE_ALWAYS || creation == TRUNCATE_EXISTING) && existed && ::ftruncate(fd, 0) != 0) {
        return failOpen(FileErrorFromErrno(errno, hostPath));
    }
    HANDLE handle = RegisterKernelObject(std::move(file));
    if (handle == nullptr)
        return INVALID_HANDLE_VALUE;
    const bool reportsExisting = creation == CREATE_ALWAYS || creation == OPEN_ALWAYS;
    // On success the last error carries news as well: CREATE_ALWAYS and OPEN_ALWAYS report whether
    // the file was there before. It is set last so that no earlier step can overwrite it.
    SetLastError(reportsExisting && existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

// Reads until the request is filled or the file ends. Reaching the end is a success with a smaller
// count: asking for 100 bytes with 30 left gives TRUE and 30, and the next call gives TRUE and 0.
BOOL ReadFile(HANDLE handle, void* buffer, DWORD toRead, DWORD* read, void* overlapped) {
    // The count is cleared before any check, so a refused call leaves 0 and not the caller's old
    // value.
    if (read != nullptr)
        *read = 0;
    auto file = findFile(handle);
    if (!file)
        return FALSE;
    if ((buffer == nullptr && toRead > 0) || overlapped != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!file->canRead()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Held across the whole loop. Otherwise another thread on this handle could move the position
    // between two host reads and leave a gap in the buffer.
    MutexLock lock(file->positionMutex);
    auto* bytes = static_cast<char*>(buffer);
    DWORD total = 0;
    while (total < toRead) {
        const ssize_t n = ::read(file->fd(), bytes + total, toRead - total);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // The position has already moved past these bytes, so the count reports them even
            // though the call fails.
            if (read != nullptr)
                *read = total;
            return FailWithErrno(errno, file->hostPath());
        }
        if (n == 0)
            break;
        total += static_cast<DWORD>(n);
    }
    if (read != nullptr)
        *read = total;
    return TRUE;
}

BOOL WriteFile(HANDLE handle, const void* data, DWORD toWrite, DWORD* written, void* overlapped) {
    if (written != nullptr)
        *written = 0;
    auto file = findFile(handle);
    if (!file)
        return FALSE;
    // A null buffer is accepted for a length of 0. Overlapped requests are refused because the
    // position of the handle is the only one used.
    if ((data == nullptr && toWrite > 0) || overlapped != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!file->canWrite()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Held until all pieces are written, so that two writes through one handle do not interleave
    // when the host takes them in parts.
    MutexLock lock(file->positionMutex);
    const auto* bytes = static_cast<const char*>(data);
    DWORD total = 0;
    // The host may accept fewer bytes than offered: if 4096 of 10000 are taken, the next round
    // offers the remaining 5904 from bytes + 4096.
    while (total < toWrite) {
        const ssize_t n = ::write(file->fd(), bytes + total, toWrite - total);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (written != nullptr)
                *written = total;
            return FailWithErrno(errno, file->hostPath());
        }
        total += static_cast<DWORD>(n);
    }
    if (written != nullptr)
        *written = total;
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE handle) {
    auto file = findFile(handle);
    if (!file)
        return FALSE;
    if (!file->canWrite()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // fdatasync forces the data and the metadata needed to read it back, such as a new size, but
    // may leave out the timestamps.
    if (::fdatasync(file->fd()) != 0)
        return FailWithErrno(errno, file->hostPath());
    return TRUE;
}

// Works out the absolute target first and moves only when it is in range, so a refused call leaves
// the position where it was. A target past the end is allowed; the file grows only when something
// is written there.
DWORD SetFilePointer(HANDLE handle, LONG distance, LONG* distanceHigh, DWORD moveMethod) {
    auto file = findFile(handle);
    if (!file)
        return INVALID_SET_FILE_POINTER;
    int whence;
    switch (moveMethod) {
    case FILE_BEGIN: whence = SEEK_SET; break;
    case FILE_CURRENT: whence = SEEK_CUR; break;
    case FILE_END: whence = SEEK_END; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_SET_FILE_POINTER;
    }
    // Without a high half the distance is a signed 32-bit number, so -16 moves back.
    std::int64_t offset = distance;
    if (distanceHigh != nullptr) {
        // With a high half the low one is unsigned and must not spread its sign: high -1 and low
        // -16 combine to -16, while high 0 and low -16 mean 4294967280.
        offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<DWORD>(*distanceHigh)) << 32) |
                                           static_cast<DWORD>(distance));
    }
    // Covers finding the base and the final seek, so no read or write on this handle can move the
    // position in between.
    MutexLock lock(file->positionMutex);
    off_t base = 0;
    if (whence == SEEK_CUR) {
        base = ::lseek(file->fd(), 0, SEEK_CUR);
    } else if (whence == SEEK_END) {
        struct stat st;
        base = ::fstat(file->fd(), &st) == 0 ? st.st_size : -1;
    }
    if (base < 0) {
        FailWithErrno(errno, file->hostPath());
        return INVALID_SET_FILE_POINTER;
    }
    // base is not negative here, so INT64_MAX - base cannot overflow, whereas testing base +
    // offset directly could. With base 100, an offset of -200 would give -100 and is refused.
    if ((offset < 0 && base + offset < 0) || (offset > 0 && offset > INT64_MAX - base)) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    const off_t position = ::lseek(file->fd(), base + offset, SEEK_SET);
    if (position < 0) {
        FailWithErrno(errno, file->hostPath());
        return INVALID_SET_FILE_POINTER;
    }
    // distanceHigh is both input and output: it brings the high half of the distance and takes
    // back that of the new position.
    if (distanceHigh != nullptr)
        *distanceHigh = static_cast<LONG>(static_cast<std::uint64_t>(position) >> 32);
    // A position of 4294967295 has a low half equal to INVALID_SET_FILE_POINTER, so callers need a
    // cleared last error to tell it from a failure.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(static_cast<std::uint64_t>(position) & 0xFFFFFFFF);
}

// The size comes in halves: 5368709120 bytes give high 1 and low 1073741824. A caller that passes
// no sizeHigh sees the low half only.
DWORD GetFileSize(HANDLE handle, DWORD* sizeHigh) {
    auto file = findFile(handle);
    if (!file)
        return INVALID_FILE_SIZE;
    struct stat st;
    if (::fstat(file->fd(), &st) != 0) {
        FailWithErrno(errno, file->hostPath());
        return INVALID_FILE_SIZE;
    }
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (sizeHigh != nullptr)
        *sizeHigh = static_cast<DWORD>(size >> 32);
    // As in SetFilePointer, a low half of 0xFFFFFFFF can be a real size, and the cleared last
    // error marks it as one.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size & 0xFFFFFFFF);
}

BOOL GetFileTime(HANDLE handle, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite) {
    auto file = findFile(handle);
    if (!file)
        return FALSE;
    struct stat st;
    if (::fstat(file->fd(), &st) != 0)
        return FailWithErrno(errno, file->hostPath());
    // The descriptor is used instead of the path, so the answer belongs to the open file even if
    // it has been renamed since. Null pointers mark times the caller does not want.
    if (creation != nullptr)
        *creation = CreationTimeOf(file->fd(), nullptr, st);
    if (lastAccess != nullptr)
        *lastAccess = LastAccessTimeOf(st);
    if (lastWrite != nullptr)
        *lastWrite = LastWriteTimeOf(st);
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR path) {
    std::string hostPath;
    // The link is kept, so deleting a link removes the link and leaves the file it names.
    if (const DWORD error = ResolveDevicePath(path, hostPath, FinalLink::keep); error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
    }
    struct stat st;
    // lstat sees a link to a directory as a link, so that one can be deleted; a real directory has
    // to go through RemoveDirectoryW. If lstat fails, unlink below reports the error.
    if (::lstat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // The host removes the name at once, while handles already open on the file go on working
    // until they are closed.
    if (::unlink(hostPath.c_str()) != 0)
        return FailWithErrno(errno, hostPath);
    return TRUE;
}

BOOL MoveFileW(LPCWSTR from, LPCWSTR to) {
    // Without flags an existing target is not replaced.
    return MoveFileExW(from, to, 0);
}

BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags) {
    // Unknown flags are refused rather than ignored, so a caller is not left believing that a
    // request such as copying between volumes was honoured.
    if ((flags & ~MOVEFILE_REPLACE_EXISTING) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string source;
    std::string target;
    // Links are kept at both ends: a link is moved as a link, and a link at the target is itself
    // the entry to replace.
    DWORD error = ResolveDevicePath(from, source, FinalLink::keep);
    if (error == ERROR_SUCCESS)
        error = ResolveDevicePath(to, target, FinalLink::keep);
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
    }
    if (source == GetDeviceRoot()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    struct stat st;
    // Checked ahead so that a missing source is reported for the source path; the errors of the
    // renames below are reported for the target.
    if (::lstat(source.c_str(), &st) != 0)
        return FailWithErrno(errno, source);
    if ((flags & MOVEFILE_REPLACE_EXISTING) != 0) {
        // The host's rename would replace an empty directory when the source is a directory, so
        // directories at the target are refused first.
        if (::lstat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        if (::rename(source.c_str(), target.c_str()) != 0)
            return FailWithErrno(errno, target);
        return TRUE;
    }
    // RENAME_NOREPLACE lets the host check for a target and rename in one step, so a file that
    // appears at the last moment is not overwritten.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return TRUE;
    int err = errno;
    if (err == EINVAL || err == ENOSYS) {  // the file system cannot refuse replacing by itself
        if (::lstat(target.c_str(), &st) == 0) {
            // Set by hand so that an existing target gives the same error here as from renameat2.
            err = EEXIST;
        } else if (::rename(source.c_str(), target.c_str()) == 0) {
            return TRUE;
        } else {
            err = errno;
        }
    }
    return FailWithErrno(err, target);
}

DWORD GetFileAttributesW(LPCWSTR path) {
    std::string hostPath;
    if (const DWORD error = ResolveDevicePath(path, hostPath); error != ERROR_SUCCESS) {
        SetLastError(error);
        return INVALID_FILE_ATTRIBUTES;
    }
    struct stat st;
    // stat describes what a link names, not the link itself. INVALID_FILE_ATTRIBUTES with the last
    // error set stands for a missing entry, so this call also serves as a test for existence.
    if (::stat(hostPath.c_str(), &st) != 0) {
        FailWithErrno(errno, hostPath);
        return INVALID_FILE_ATTRIBUTES;
    }
    return FileAttributesOf(st);
}

}  // namespace osl
