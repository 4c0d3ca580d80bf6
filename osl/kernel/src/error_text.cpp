// English texts of the kernel, file and module error numbers, and the
// lookup in a table sorted by number that the socket texts share.
#include "osl/kernel/error_text.h"

#include <algorithm>

#include "osl/kernel/event_errors.h"

namespace osl {
namespace {

// Sorted by code.
constexpr ErrorText kTexts[] = {
    {ERROR_SUCCESS, u"The operation completed successfully."},
    {ERROR_FILE_NOT_FOUND, u"The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, u"The system cannot find the path specified."},
    {ERROR_TOO_MANY_OPEN_FILES, u"The system cannot open the file."},
    {ERROR_ACCESS_DENIED, u"Access is denied."},
    {ERROR_INVALID_HANDLE, u"The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, u"Not enough storage is available to process this command."},
    {ERROR_NOT_SAME_DEVICE, u"The system cannot move the file to a different disk drive."},
    {ERROR_NO_MORE_FILES, u"There are no more files."},
    {ERROR_WRITE_PROTECT, u"The media is write protected."},
    {ERROR_GEN_FAILURE, u"A device attached to the system is not functioning."},
    {ERROR_SHARING_VIOLATION, u"The process cannot access the file because it is being used by another process."},
    {ERROR_HANDLE_EOF, u"Reached the end of the file."},
    {ERROR_NOT_SUPPORTED, u"The request is not supported."},
    {ERROR_FILE_EXISTS, u"The file exists."},
    {ERROR_INVALID_PARAMETER, u"The parameter is incorrect."},
    {ERROR_DISK_FULL, u"There is not enough space on the disk."},
    {ERROR_INVALID_NAME, u"The filename, directory name, or volume label syntax is incorrect."},
    {ERROR_MOD_NOT_FOUND, u"The specified module could not be found."},
    {ERROR_PROC_NOT_FOUND, u"The specified procedure could not be found."},
    {ERROR_NEGATIVE_SEEK, u"An attempt was made to move the file pointer before the beginning of the file."},
    {ERROR_DIR_NOT_EMPTY, u"The directory is not empty."},
    {ERROR_BUSY, u"The requested resource is in use."},
    {ERROR_ALREADY_EXISTS, u"Cannot create a file when that file already exists."},
    {ERROR_BAD_EXE_FORMAT, u"The file is not a valid application."},
    {ERROR_FILENAME_EXCED_RANGE, u"The filename or extension is too long."},
    {ERROR_DIRECTORY, u"The directory name is invalid."},
};

// A row added out of order stops the build here; at run time the search could pass over a code
// that is in the table and answer with no text.
static_assert(IsSortedByCode(kTexts), "the lookup halves the table");

}  // namespace

// The table handed in must be sorted by ascending code, since nothing is checked at run time. A
// code without an entry gives an empty string, and so does an empty table.
std::u16string FindErrorText(std::span<const ErrorText> table, DWORD code) {
    // The search stops at the first entry whose code is not below the one asked for, which may be
    // a greater one: among codes 2, 3 and 5, asking for 4 lands on 5.
    const auto found =
        std::lower_bound(table.begin(), table.end(), code, [](const ErrorText& e, DWORD c) { return e.code < c; });
    // The end test has to come first, as the end position has no entry to read; the comparison
    // then turns away a greater neighbour.
    return found != table.end() && found->code == code ? std::u16string(found->text) : std::u16string();
}

// Searches kTexts alone and leaves the thread's last error as it was.
std::u16string KernelErrorText(DWORD code) {
    return FindErrorText(kTexts, code);
}

}  // namespace osl
