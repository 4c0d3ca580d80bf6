// Writing a file in place of an old one so that, whatever happens, the
// file holds either its old or its new content, whole.
//
// Files the system rewrites (configurations, screenshots, caches) go
// through here: the new content is written to a temporary file of a fresh
// name beside the target, made with O_EXCL|O_NOFOLLOW so that nothing
// planted under a guessable name is followed, forced to storage, renamed
// over the target, and the folder is forced to storage too. Two writers of
// one target never share a temporary file; the last rename wins.
//
// A writer killed before its rename leaves its temporary file behind; the
// next writer of the same target removes such files when it opens, but
// only those no live writer holds (each holds a lock on its own) and that
// have not been written for a minute. RemoveLeftTemporaries clears a whole
// folder tree of them, for targets that may never be written again, and
// RemoveLeftTemporariesOf those of one target.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

#include "osl/types.h"

namespace osl {

// One replacement, written in pieces. The temporary file is removed unless
// Commit succeeds; every step answers ERROR_SUCCESS or the error (file
// errors as the area reports them), and a failed step makes the later
// ones fail with the same error. The new file keeps the old one's
// permission bits (a new target gets 0666 less the umask).
class ReplacingFileWriter {
public:
    ReplacingFileWriter() = default;
    ~ReplacingFileWriter();
    ReplacingFileWriter(const ReplacingFileWriter&) = delete;
    ReplacingFileWriter& operator=(const ReplacingFileWriter&) = delete;

    // Creates the temporary file beside the host file hostPath, after
    // removing the stale temporary files of that target.
    DWORD Open(const std::string& hostPath);
    // Writes all size bytes (short writes and interrupted calls resumed).
    DWORD Write(const void* data, std::size_t size);
    // Syncs and closes the temporary file, renames it over the target and
    // syncs the folder. The old file is untouched when this fails before
    // the rename.
    DWORD Commit();

private:
    DWORD fail(DWORD error);
    void discard();

    int folder_ = -1;
    int file_ = -1;
    std::string hostPath_;
    std::string targetName_;
    std::string temporaryName_;
    DWORD error_ = 0;
};

// Removes the temporary files that writers left in the host folder and the
// folders below it (links are never followed): files named as a writer of
// any target names its temporary file, last written before writtenBefore
// and held by no live writer. Every other file stays. The number removed.
std::size_t RemoveLeftTemporaries(const std::string& hostFolder, const timespec& writtenBefore);
// The same for the one host file hostPath: only its own temporary files
// (".NAME.XXXXXX.tmp" beside it) are taken. For a program's start, with
// the time it started, so that files of runs that were killed go however
// recently they were written.
std::size_t RemoveLeftTemporariesOf(const std::string& hostPath, const timespec& writtenBefore);

// The whole new content of the host file hostPath; ERROR_SUCCESS or the
// error.
DWORD WriteHostFileReplacing(const std::string& hostPath, std::string_view bytes);

// The same for a device path, resolved as every device path is (a link in
// the last component is followed while it stays inside the device root,
// and the file it names is replaced). FALSE with the last error set on
// failure.
BOOL WriteFileReplacing(LPCWSTR devicePath, std::string_view bytes);

}  // namespace osl
